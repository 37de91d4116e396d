/*
 * Checks the event loop's clock, timers, frames and suspension, then the stage built on it:
 * touches, name lookup and animations. Time moves only when a test moves it, with advanceTo for
 * simulated time or runFrameAt for a frame at a given clock reading, so exact times can be
 * compared. Listeners and timers live as long as the handle returned for them, which is why tests
 * hold handles they never read.
 */
#include "platform/event_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/assets.h"
#include "platform/stage.h"

namespace tizzo {
namespace {

TEST(EventLoop, TimersFireAtTheirExactTimeInDueOrder) {
    EventLoop loop;
    std::vector<std::pair<int, double>> fired;
    // The latest timer is registered first, and the two due at 20 must keep the order in which
    // they were added.
    auto a = loop.after(1301, [&] { fired.push_back({1, loop.now()}); });
    auto b = loop.after(20, [&] { fired.push_back({2, loop.now()}); });
    auto c = loop.after(20, [&] { fired.push_back({3, loop.now()}); });
    // One jump to 2000, yet each callback must read its own due time from now(), not the target of
    // the jump.
    loop.advanceTo(2000);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], (std::pair<int, double>{2, 20}));
    EXPECT_EQ(fired[1], (std::pair<int, double>{3, 20}));
    EXPECT_EQ(fired[2], (std::pair<int, double>{1, 1301}));
}

// NaN compares false with every due time: moving the clock to it would fire every timer at
// once without a frame in between.
TEST(EventLoop, TheClockRefusesToMoveToNaN) {
    EventLoop loop;
    int fired = 0;
    auto t = loop.after(120000, [&] { ++fired; });
    EXPECT_THROW(loop.advanceTo(std::nan("")), std::invalid_argument);
    EXPECT_THROW(loop.advanceBy(std::nan("")), std::invalid_argument);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(loop.now(), 0);
    EXPECT_EQ(loop.frameCount(), 0u);
    loop.advanceTo(120000);
    EXPECT_EQ(fired, 1);
}

TEST(EventLoop, ZeroDelayRunsAfterTheCurrentEvent) {
    EventLoop loop;
    std::vector<std::string> order;
    // Holds the handle past the end of the event; a local one would be destroyed with the callback
    // and take the timer with it.
    std::vector<TimerHandle> keep;
    loop.runEvent([&] {
        keep.push_back(loop.after(0, [&] { order.push_back("timer"); }));
        order.push_back("event");
    });
    EXPECT_EQ(order, (std::vector<std::string>{"event", "timer"}));
}

TEST(EventLoop, PauseResumeCancelAndDroppedHandles) {
    EventLoop loop;
    int fired = 0;
    double at = 0;
    auto t = loop.after(1000, [&] {
        ++fired;
        at = loop.now();
    });
    loop.advanceTo(400);
    // Paused at 400 with 600 ms left, so after resuming at 2400 it is due at 2400 + 600 = 3000.
    t.pause();
    loop.advanceTo(2400);
    EXPECT_EQ(fired, 0);
    t.resume();
    loop.advanceTo(5000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(at, 3000);

    {
        auto dropped = loop.after(10, [&] { ++fired; });
    }
    auto cancelled = loop.after(10, [&] { ++fired; });
    cancelled.cancel();
    loop.advanceTo(6000);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST(EventLoop, FramesFallOnTheSixtiethsAndListenersMayDropThemselves) {
    EventLoop loop;
    std::vector<double> times;
    Handle h;
    h = loop.onFrame([&](double t) {
        times.push_back(t);
        if (times.size() == 3) h.reset();
    });
    loop.advanceTo(1000);
    // Compared exactly, so frame n must fall at n * 1000 / 60 to the last bit. Frames go on being
    // counted after the listener has left.
    EXPECT_EQ(times, (std::vector<double>{1000.0 / 60, 2000.0 / 60, 50}));
    EXPECT_EQ(loop.frameCount(), 60u);
    EXPECT_EQ(loop.frameListeners(), 0u);
}

TEST(EventLoop, SuspensionStopsFramesAndTimers) {
    EventLoop loop;
    int frames = 0, fired = 0;
    auto h = loop.onFrame([&](double) { ++frames; });
    auto t = loop.after(500, [&] { ++fired; });
    loop.advanceTo(100);
    int before = frames;
    loop.dispatchSystem(SystemEvent::Suspend);
    loop.advanceTo(5100);
    EXPECT_EQ(frames, before);
    EXPECT_EQ(fired, 0);
    loop.dispatchSystem(SystemEvent::Resume);
    loop.advanceTo(5499);
    EXPECT_EQ(fired, 0);
    loop.advanceTo(5500);
    EXPECT_EQ(fired, 1) << "the timer kept its remaining 400 ms";
}

TEST(EventLoop, RealClockSuspensionCountsTheTimeAwayOnce) {
    EventLoop loop;
    int fired = 0, suspends = 0;
    auto s = loop.onSystem([&](SystemEvent e) { suspends += e == SystemEvent::Suspend; });
    auto t = loop.after(500, [&] { ++fired; });
    // The timer has 400 ms left at this frame. After the resume, time runs on from the reading of
    // 10000 taken while suspended, so it is due at 10400; the second Suspend must neither shift
    // that nor reach the listener.
    loop.runFrameAt(100);
    loop.dispatchSystem(SystemEvent::Suspend);
    loop.dispatchSystem(SystemEvent::Suspend);
    EXPECT_EQ(suspends, 1);
    loop.runFrameAt(10000);  // frames asked for while away draw nothing
    loop.dispatchSystem(SystemEvent::Resume);
    loop.runFrameAt(10399);
    EXPECT_EQ(fired, 0) << "the time away does not count";
    loop.runFrameAt(10400);
    EXPECT_EQ(fired, 1);
}

struct StageTest : ::testing::Test {
    EventLoop loop;
    Assets assets{"/nonexistent"};
    FixedWidthMeasurer measurer;
    // The stage is built from the three members above it, so it has to stay last: members are
    // built in this order and destroyed in reverse.
    Stage stage{loop, assets, measurer, 1316, 640};

    // x and y give the centre, not a corner. A later rectangle lies over an earlier one, which the
    // touch and lookup tests rely on.
    std::shared_ptr<Rect> rect(double x, double y, double w, double h) {
        auto r = stage.newRect(w, h, {1, 0, 0, 1});
        r->x = x;
        r->y = y;
        stage.root().insert(r);
        return r;
    }
};

TEST_F(StageTest, TouchGoesToTheTopmostFirstAndStopsWhenConsumed) {
    auto bottom = rect(100, 100, 200, 200);
    auto top = rect(100, 100, 50, 50);
    std::vector<std::string> got;
    // The listener's result says whether the touch is consumed: false lets it go on to the object
    // below, true ends it there.
    bool topConsumes = false;
    auto h1 = bottom->addTouchListener([&](const TouchEvent&) {
        got.push_back("bottom");
        return true;
    });
    auto h2 = top->addTouchListener([&](const TouchEvent&) {
        got.push_back("top");
        return topConsumes;
    });
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"top", "bottom"}));
    got.clear();
    topConsumes = true;
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"top"}));
    got.clear();
    top->visible = false;
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"bottom"})) << "hidden objects get no touches";
    got.clear();
    top->hitTestable = true;
    stage.touch(TouchPhase::Began, 100, 100);
    EXPECT_EQ(got, (std::vector<std::string>{"top"})) << "unless they are touch zones";
}

TEST_F(StageTest, GroupTransformsClipsAndDroppedListeners) {
    auto g = stage.newGroup("g");
    g->x = 500;
    g->y = 300;
    g->xScale = 2;
    g->yScale = 2;
    stage.root().insert(g);
    auto r = stage.newRect(20, 20, {});
    // Positions are centres, so the 20-wide child at 10 covers 0 to 20 in the group, which 500 + 2
    // * x turns into 500 to 540.
    r->x = 10;
    g->insert(r);
    int hits = 0;
    auto h = r->addTouchListener([&](const TouchEvent&) { return ++hits, true; });
    stage.touch(TouchPhase::Began, 538, 300);  // child spans 500..540 in content units
    EXPECT_EQ(hits, 1);
    stage.touch(TouchPhase::Began, 545, 300);
    EXPECT_EQ(hits, 1);
    g->clip = ClipRect{0, 0, 20, 20};  // content 480..520
    // 530 lies within the child's 500 to 540 but beyond the clip's right edge, 500 + 2 * 10 = 520.
    stage.touch(TouchPhase::Began, 530, 300);
    EXPECT_EQ(hits, 1) << "clipped away";
    stage.touch(TouchPhase::Began, 510, 300);
    EXPECT_EQ(hits, 2);
    h.reset();
    stage.touch(TouchPhase::Began, 510, 300);
    EXPECT_EQ(hits, 2);
}

TEST_F(StageTest, FocusKeepsTheTouchAndTapsNeedLittleTravel) {
    auto a = rect(100, 100, 50, 50);
    std::vector<TouchPhase> phases;
    int taps = 0;
    auto h = a->addTouchListener([&](const TouchEvent& e) {
        phases.push_back(e.phase);
        if (e.phase == TouchPhase::Began) stage.setFocus(a.get());
        return true;
    });
    auto t = a->addTapListener([&](const TapEvent&) { return ++taps, true; });
    stage.touch(TouchPhase::Began, 100, 100);
    // (600, 400) is far outside the square, which ends at 125, so only the focus set in Began
    // brings Moved and Ended here. Travel this long must also rule out a tap, while the later 4 by
    // 3 move still counts as one.
    stage.touch(TouchPhase::Moved, 600, 400);
    stage.touch(TouchPhase::Ended, 600, 400);
    EXPECT_EQ(phases.size(), 3u) << "focus follows the finger off the object";
    EXPECT_EQ(taps, 0);
    stage.touch(TouchPhase::Began, 100, 100);
    stage.touch(TouchPhase::Ended, 104, 103);
    EXPECT_EQ(taps, 1);
}

TEST_F(StageTest, MissingPicturesGetAnEmptyObjectAndAreRecorded) {
    auto img = stage.newImage("image/none.png");
    EXPECT_EQ(img->size().w, 0);
    EXPECT_EQ(assets.missing().count("image/none.png"), 1u);
    // A path that climbs out of the pack resolves to an empty path instead of a file elsewhere.
    EXPECT_EQ(assets.resolve("../etc/passwd"), std::filesystem::path());
}

// The name index follows every change of the trees and of the names: insertion, removal,
// restacking, renaming after insertion, and a whole subtree leaving.
TEST_F(StageTest, FindFollowsEveryChangeOfTheTreeAndTheNames) {
    auto g = stage.newGroup("box");
    stage.root().insert(g);
    auto a = rect(10, 10, 5, 5);
    a->name = "piece";
    auto b = stage.newRect(5, 5, {});
    b->name = "piece";
    g->insert(b);
    auto at = [&](const std::string& n, bool onScreen = false) { return stage.find(n, onScreen); };
    EXPECT_EQ(at("piece"), a) << "drawn last, so topmost";
    g->toFront();
    EXPECT_EQ(at("piece"), b);
    b->visible = false;
    EXPECT_EQ(at("piece", true), a) << "the topmost one on screen";
    EXPECT_EQ(at("piece"), b);
    a->name = "other";
    // b is now the only piece and it is hidden, so nothing on screen bears the name.
    EXPECT_EQ(at("piece", true), nullptr);
    EXPECT_EQ(at("other"), a);
    auto c = stage.newRect(5, 5, {});
    g->insert(c);
    c->name = "late";  // named once in the tree
    EXPECT_EQ(at("late"), c);
    g->removeSelf();
    EXPECT_EQ(at("late"), nullptr);
    EXPECT_EQ(at("piece"), nullptr);
    EXPECT_EQ(at("box"), nullptr);
    // Putting the group back must restore the names of everything under it, not just its own.
    stage.root().insert(0, g);
    EXPECT_EQ(at("late"), c);
    g->clear();
    EXPECT_EQ(at("late"), nullptr);
    EXPECT_EQ(at("stage"), stage.rootPtr());
}

// Every animation in the tree steps once a frame; a last-frame callback may change the
// tree, and it runs once the frame's steps are done.
TEST_F(StageTest, AnimationsStepOnceAFrameAndCallbacksMayChangeTheTree) {
    auto anim = [&](int frames) {
        // The picture does not exist, which is fine here: frames are counted without it. An
        // animation starts at frame 1.
        auto f = stage.newFrameAnim(
            std::vector<std::string>(static_cast<std::size_t>(frames), "image/none.png"));
        f->play();
        stage.root().insert(f);
        return f;
    };
    auto first = anim(2), second = anim(5), third = anim(5);
    int calls = 0;
    std::shared_ptr<FrameAnim> added;
    // With two frames, the first step takes this one from 1 to 2, its last, so the callback
    // already runs in the first loop frame.
    first->onLastFrame = [&] {
        ++calls;
        second->removeSelf();
        added = anim(5);
    };
    loop.runFrameAt(EventLoop::frameTime(1));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(second->frame(), 2) << "stepped before the callback took it away";
    EXPECT_EQ(third->frame(), 2);
    EXPECT_EQ(added->frame(), 1) << "added by the callback: steps from the next frame";
    loop.runFrameAt(EventLoop::frameTime(2));
    // Out of the tree it gets no more steps, while first wraps from its last frame back to 1.
    EXPECT_EQ(second->frame(), 2);
    EXPECT_EQ(third->frame(), 3);
    EXPECT_EQ(added->frame(), 2);
    EXPECT_EQ(first->frame(), 1);
}

}  // namespace
}  // namespace tizzo
