/*
 * Drives the tween engine against an event loop whose clock moves only when a test advances it, so
 * frame times are exact and repeatable. A test hands a property object and its parameters to the
 * engine, advances the loop to a chosen moment, then reads back the property, the callback counts
 * or the engine's list of live tweens. Times are in milliseconds, and values change on display
 * frames, so a check placed between two frames sees the result of the earlier one. One fixture
 * gives the tests a fresh loop, engine and object.
 */
#include "shell/ctrans.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace tizzo {
namespace {

// The engine is built from the loop, so the loop has to stay declared before it: members are
// constructed in this order and destroyed in reverse.
struct CtransTest : ::testing::Test {
    EventLoop loop;
    Ctrans ct{loop};
    std::shared_ptr<PropertyObject> obj = std::make_shared<PropertyObject>();

    void SetUp() override { obj->setProperty("x", 0); }
    // Dereferences the optional without a check, which holds because SetUp gives the object an "x"
    // before the test body runs.
    double x() const { return *obj->getProperty("x"); }
    TweenParams moveX(double to, double time, double delay = 0) {
        TweenParams p;
        p.props = {{"x", to}};
        p.time = time;
        p.delay = delay;
        return p;
    }
};

TEST_F(CtransTest, DelayedTweenTakesStartValuesWhenItStarts) {
    ct.to(obj, moveX(100, 1000, 500));
    loop.advanceTo(450);
    obj->setProperty("x", 50);  // changed during the delay
    loop.advanceTo(500);
    EXPECT_EQ(x(), 50);  // elapsed 0 at 500 ms: still waiting
    // The start value was read at 500 ms, after the change to 50, so 500 of the 1000 ms have
    // passed: 50 + 0.5 * (100 - 50) = 75. A start value read at creation would give 50.
    loop.advanceTo(1000);
    EXPECT_NEAR(x(), 75, 1e-9);  // half-way from 50 to 100
    loop.advanceTo(1600);
    EXPECT_EQ(x(), 100);
    EXPECT_TRUE(ct.transtable().empty());
    EXPECT_EQ(loop.frameListeners(), 0u) << "the frame listener is detached when idle";
}

TEST_F(CtransTest, EasingCurves) {
    struct Case {
        Easing e;
        double p, f;
    } cases[] = {
        {easing::linear, 0.25, 0.25},     {easing::inQuad, 0.25, 0.0625},
        {easing::outQuad, 0.25, 0.4375},  {easing::inOutQuad, 0.25, 0.125},
        {easing::inOutQuad, 0.75, 0.875}, {easing::backnforth, 0.25, 0.5},
        {easing::backnforth, 0.75, 0.5},
    };
    // The curves take elapsed time, duration and a range; with 0 and 1 as the range the result is
    // the eased fraction itself. For p = 0.25 the time is 100 of 400, so inQuad gives 0.25 * 0.25
    // = 0.0625 and outQuad gives 1 - 0.75 * 0.75 = 0.4375.
    for (const auto& c : cases) EXPECT_NEAR(c.e(c.p * 400, 400, 0, 1), c.f, 1e-12);
}

TEST_F(CtransTest, LaterTweenOfSamePropertyWins) {
    ct.to(obj, moveX(100, 1000));
    ct.to(obj, moveX(-100, 1000));
    // Both tweens cover the same time, so at half-way the first would put x near 50 and the second
    // near -50; the sign alone tells which one had the last word.
    loop.advanceTo(500);
    EXPECT_LT(x(), 0);
}

TEST_F(CtransTest, LoopsRepeatFromSameStartWithDelayEachRun) {
    int repeats = 0, completes = 0;
    auto p = moveX(100, 100, 50);
    // Three runs in total, hence two repeats and a single completion. A run takes 50 + 100 ms, so
    // the 40 frames below, about 667 ms, leave room for all three.
    p.loops = 3;
    p.onRepeat = [&](Tween&) { ++repeats; };
    p.onComplete = [&](Tween&) { ++completes; };
    ct.to(obj, std::move(p));
    std::vector<double> seen;
    for (int f = 1; f <= 40; ++f) {
        loop.advanceTo(EventLoop::frameTime(f));
        // Index f - 1 holds the value after frame f, so seen[10] belongs to frame 11, at about 183
        // ms.
        seen.push_back(x());
    }
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(x(), 100);
    // Each run waits its delay again: the value goes back to the start between runs.
    EXPECT_EQ(seen[10], 100);  // first run over at 150 ms
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 100.0) >= 3, true);
}

TEST_F(CtransTest, PauseDelaysTheEndByThePausedTime) {
    bool done = false;
    auto p = moveX(100, 1000);
    p.onComplete = [&](Tween&) { done = true; };
    auto tw = ct.to(obj, std::move(p));
    loop.advanceTo(300);
    ct.pause(tw);
    double atPause = x();
    // The pause lasts from 300 to 2300 ms, which moves the end from 1000 to 3000. The checks at
    // 2990 and 3017 enclose that moment, the second leaving room for the frame just after it.
    loop.advanceTo(2300);
    EXPECT_EQ(x(), atPause);
    ct.resume(tw);
    loop.advanceTo(2990);
    EXPECT_FALSE(done);
    loop.advanceTo(3017);
    EXPECT_TRUE(done);
}

TEST_F(CtransTest, ResumeOfRunningAndCancelOfCompletedDoNothing) {
    int calls = 0;
    auto p = moveX(100, 100);
    p.onResume = [&](Tween&) { ++calls; };
    p.onCancel = [&](Tween&) { ++calls; };
    // The handle stays usable after the tween has ended, so the late cancel below is a legal call
    // that must not fire onCancel. Both callbacks share one counter because neither may run.
    auto tw = ct.to(obj, std::move(p));
    ct.resume(tw);
    loop.advanceTo(200);
    ct.cancel(tw);
    EXPECT_EQ(calls, 0);
}

TEST_F(CtransTest, GroupsAreCancelledAndPausedTogether) {
    auto other = std::make_shared<PropertyObject>();
    other->setProperty("x", 0);
    auto a = moveX(100, 1000);
    a.group = "animGroupMove";
    auto b = moveX(100, 1000);
    b.group = "animGroupGame";
    ct.to(obj, std::move(a));
    ct.to(other, std::move(b));
    loop.advanceTo(200);
    ct.cancelGroup("animGroupMove");
    double stopped = x();
    loop.advanceTo(600);
    EXPECT_EQ(x(), stopped) << "a cancelled tween stays where the last frame put it";
    EXPECT_GT(*other->getProperty("x"), 50);
    ct.pauseGroup("animGroupGame");
    double paused = *other->getProperty("x");
    loop.advanceTo(900);
    EXPECT_EQ(*other->getProperty("x"), paused);
    // Held from 600 to 900 ms, the tween now ends at about 1300 instead of 1000, so 1500 is safely
    // past its end.
    ct.resumeGroup("animGroupGame");
    loop.advanceTo(1500);
    EXPECT_EQ(*other->getProperty("x"), 100);
}

TEST_F(CtransTest, SuspendedTimeDoesNotCount) {
    bool done = false;
    auto p = moveX(100, 1000);
    p.onComplete = [&](Tween&) { done = true; };
    ct.to(obj, std::move(p));
    loop.advanceTo(500);
    loop.dispatchSystem(SystemEvent::Suspend);
    // The clock goes on during the suspension, but these 3000 ms must not count as elapsed: the
    // end moves from 1000 to 4000, and no call to pause is needed for it.
    loop.advanceTo(3500);
    loop.dispatchSystem(SystemEvent::Resume);
    loop.advanceTo(3990);
    EXPECT_FALSE(done);
    loop.advanceTo(4017);
    EXPECT_TRUE(done);
}

TEST_F(CtransTest, ZeroDurationSetsTheEndValues) {
    ct.to(obj, moveX(42, 0));
    // One frame has to be enough for a tween without duration both to write its end value and to
    // leave the list.
    loop.advanceTo(EventLoop::kFrameMs);
    EXPECT_EQ(x(), 42);
    EXPECT_TRUE(ct.transtable().empty());
}

TEST_F(CtransTest, CallbacksMayCancelAndCreateTweensDuringThePass) {
    auto other = std::make_shared<PropertyObject>();
    other->setProperty("x", 0);
    TweenPtr victim, created;
    auto p = moveX(10, 10);
    // The handles are captured by reference because victim is assigned only after this callback
    // has been made. The 10 ms tween completes on the first frame, so the callback runs while the
    // engine is walking its list.
    p.onComplete = [&](Tween&) {
        ct.cancel(victim);
        created = ct.to(obj, moveX(-10, 100));
    };
    // The killer comes first in the list and cancels a tween later in the same pass.
    ct.to(obj, std::move(p));
    victim = ct.to(other, moveX(100, 1000));
    loop.advanceTo(EventLoop::kFrameMs);
    ASSERT_TRUE(created);
    EXPECT_EQ(*other->getProperty("x"), 0) << "the cancelled tween was not updated";
    // Of the three tweens the first has ended and the second was cancelled, which leaves the one
    // created inside the callback.
    EXPECT_EQ(ct.transtable().size(), 1u);
    loop.advanceTo(2 * EventLoop::kFrameMs);
    EXPECT_LT(x(), 10) << "the new tween runs from the next frame";
}

TEST_F(CtransTest, FailureMessages) {
    // Passes only if the call throws a TweenError with exactly this text. A call that returns
    // reports a failure, and an exception of another type is not caught here.
    auto expectFailure = [](auto fn, const char* msg) {
        try {
            fn();
            ADD_FAILURE() << "expected " << msg;
        } catch (const TweenError& e) {
            EXPECT_STREQ(e.what(), msg);
        }
    };
    expectFailure([&] { ct.to(nullptr, moveX(1, 1)); }, "No obj?");
    expectFailure([&] { ct.to(obj, TweenParams{}); }, "No params?");
    TweenParams onlyGroup;
    onlyGroup.group = "animGroupGame";
    EXPECT_NO_THROW(ct.to(obj, onlyGroup)) << "a group alone is a parameter";
    expectFailure([&] { ct.pause(nullptr); }, "No obj?");
    expectFailure([&] { ct.cancelGroup(""); }, "Group cannot be nil");
    TweenParams p;
    p.props = {{"nope", 1}};
    p.time = 100;
    ct.to(obj, std::move(p));
    // A missing property is not noticed when the tween is created: the start values are read on
    // its first frame, so the error comes out of the loop's advance.
    expectFailure([&] { loop.advanceTo(EventLoop::kFrameMs); }, "of");
}

TEST_F(CtransTest, TimerRunsOnceAfterItsDelay) {
    int fired = 0;
    double at = -1;
    ct.timer(250, [&](Tween&) {
        ++fired;
        at = loop.now();
    });
    loop.advanceTo(1000);
    EXPECT_EQ(fired, 1);
    // A frame lasts about 16.67 ms, so frame 15 falls at 250 ms, where the elapsed time is still
    // 0; frame 16 is the first to fire the timer.
    EXPECT_NEAR(at, EventLoop::frameTime(16), 1e-9) << "first frame past 250 ms";
}

// A cancel during the pass removes the tween from the list at once; the pass must still
// update every other tween that was in the list when the frame began, exactly once.
TEST_F(CtransTest, CancelDuringThePassSkipsNoOtherTween) {
    struct Case {
        const char* what;
        int cancelled;  // which of the three tweens the middle one cancels as it updates
    } cases[] = {{"an earlier one", 0}, {"itself", 1}, {"a later one", 2}};
    for (const auto& c : cases) {
        EventLoop l;
        Ctrans engine(l);
        std::vector<std::shared_ptr<PropertyObject>> objs;
        std::vector<TweenPtr> tweens;
        std::vector<int> updates(3, 0);
        for (int i = 0; i < 3; ++i) {
            objs.push_back(std::make_shared<PropertyObject>());
            objs.back()->setProperty("x", 0);
            TweenParams p;
            p.time = 1000;
            // The index is captured by value since the loop changes it; the rest is captured by
            // reference, because the list of handles is still being filled. No callback runs
            // before the first advance, when all three handles exist.
            p.transitionObject = [&, i](Tween&) {
                ++updates[static_cast<std::size_t>(i)];
                // Limits the cancel to the first frame, at about 16.67 ms; the second comes at
                // about 33.3 ms.
                if (i == 1 && l.now() < 20)
                    engine.cancel(tweens[static_cast<std::size_t>(c.cancelled)]);
            };
            tweens.push_back(engine.to(objs.back(), std::move(p)));
        }
        l.advanceTo(EventLoop::kFrameMs);
        std::vector<int> expected = {1, 1, 1};
        if (c.cancelled == 2) expected[2] = 0;  // cancelled before its turn
        EXPECT_EQ(updates, expected) << c.what;
        EXPECT_EQ(engine.transtable().size(), 2u) << c.what;
        l.advanceTo(2 * EventLoop::kFrameMs);
        // Cancelling the first tween gives counts of 1, 2, 2 after two frames, cancelling the
        // middle one 2, 1, 2, and cancelling the last 2, 2, 0.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(updates[static_cast<std::size_t>(i)],
                      expected[static_cast<std::size_t>(i)] + (i == c.cancelled ? 0 : 1))
                << c.what << ", tween " << i;
    }
}

// Pausing and resuming reach the right tween after others have left the list before it,
// whether they were cancelled or ended, and a paused tween in mid-course stays put.
TEST_F(CtransTest, PauseAndResumeReachTheirTweenAfterEarlierOnesLeave) {
    auto a = std::make_shared<PropertyObject>(), b = std::make_shared<PropertyObject>(),
         c = std::make_shared<PropertyObject>(), d = std::make_shared<PropertyObject>();
    for (auto* o : {&a, &b, &c, &d}) (*o)->setProperty("x", 0);
    auto ta = ct.to(a, moveX(100, 1000));
    ct.to(b, moveX(100, 100));  // ends first
    auto tc = ct.to(c, moveX(100, 1000));
    ct.to(d, moveX(100, 1000));
    loop.advanceTo(200);
    // With b ended and a cancelled, c moves from third to first in the list, so a position
    // remembered from its creation would now point elsewhere. Its pause from 200 to 600 ms moves
    // its end from 1000 to 1400.
    ct.cancel(ta);
    ct.pause(tc);
    const double cAt = *c->getProperty("x");
    loop.advanceTo(600);
    EXPECT_EQ(*c->getProperty("x"), cAt) << "the paused tween";
    EXPECT_NEAR(*d->getProperty("x"), 60, 2) << "its neighbour runs on";
    ct.resume(tc);
    loop.advanceTo(700);
    EXPECT_GT(*c->getProperty("x"), cAt);
    loop.advanceTo(1300);
    EXPECT_EQ(*d->getProperty("x"), 100);
    EXPECT_LT(*c->getProperty("x"), 100) << "400 ms later by its pause";
    loop.advanceTo(1450);
    EXPECT_EQ(*c->getProperty("x"), 100);
    EXPECT_TRUE(ct.transtable().empty());
}

// Display objects' properties are written straight into their fields, opacity kept within
// 0..1 as by name; a read-only property still goes through its name.
TEST_F(CtransTest, DisplayObjectPropertiesAsWrittenByName) {
    auto g = std::make_shared<Group>();
    TweenParams p;
    p.props = {{"x", 100}, {"y", -50}, {"alpha", 3}, {"rotation", 90}, {"width", 10}};
    p.time = 1000;
    ct.to(g, std::move(p));
    loop.advanceTo(500);
    EXPECT_NEAR(g->x, 50, 1e-9);
    EXPECT_NEAR(g->y, -25, 1e-9);
    // Half-way to 3 is at least 1.5 from any start within 0..1, so the unclamped value would be
    // over the limit here.
    EXPECT_EQ(g->alpha, 1) << "clamped, as setProperty clamps it";
    EXPECT_NEAR(g->rotation, 45, 1e-9);
    loop.advanceTo(1100);
    EXPECT_EQ(g->x, 100);
    EXPECT_TRUE(ct.transtable().empty());
}

// An object whose property goes away while it is animated: the update fails with "t".
TEST_F(CtransTest, PropertyThatGoesAwayFailsTheUpdate) {
    // Once the flag is cleared, reading yields nothing and writing reports failure. The tween has
    // taken its start value by then, so this is the error of a running update, with a different
    // text from that of a property missing at the start.
    struct Fading : Tweenable {
        bool there = true;
        double v = 0;
        std::optional<double> getProperty(std::string_view) const override {
            return there ? std::optional<double>(v) : std::nullopt;
        }
        bool setProperty(std::string_view, double value) override {
            v = value;
            return there;
        }
    };
    auto f = std::make_shared<Fading>();
    TweenParams p;
    p.props = {{"v", 10}};
    p.time = 1000;
    ct.to(f, std::move(p));
    loop.advanceTo(500);
    EXPECT_NEAR(f->v, 5, 0.2);
    f->there = false;
    try {
        loop.advanceTo(600);
        ADD_FAILURE() << "expected t";
    } catch (const TweenError& e) {
        EXPECT_STREQ(e.what(), "t");
    }
}

}  // namespace
}  // namespace tizzo
