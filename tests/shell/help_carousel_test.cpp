/*
 * Runs the whole app on a headless platform and checks the help pictures, a strip of five that is
 * dragged sideways, coasts and snaps to one of them. A small world object writes the picture
 * files, starts the app and wraps touches, frames and lookups. Tests open the carousel, send
 * touches, keys or wheel turns, advance the clock, then read the strip's x, the lit dot and the
 * running tweens. Touches move the strip at once, while coasting and snapping advance on frames,
 * so the split between the two decides what a check sees. The same carousel serves as a pop-up
 * over a page and as content of the help page.
 */
#include "shell/help_carousel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// Width of a picture and distance between neighbours. Picture n is in view when the strip's x is
// -(n - 1) * kStep, so the valid range runs from 0 down to kLast, which is -5264.
constexpr double kStep = 1316;
constexpr double kLast = -4 * kStep;
constexpr double kY = 320;

// Writes the header of a PNG of the given size: all the app reads of a picture.
void writePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode matters: the signature holds line-end bytes that a text stream may translate on
    // some platforms.
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    for (std::uint32_t v : {w, h}) {
        // Sizes go out with the highest byte first, whatever the machine's own order: 1316 is 5 *
        // 256 + 36, so its bytes are 0, 0, 5, 36.
        const char be[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        out.write(be, 4);
    }
    const char rest[9] = {8, 6, 0, 0, 0, 0, 0, 0, 0};
    out.write(rest, sizeof rest);
}

// The app on the headless platform, with a picture pack of its own so that touches hit the
// carousel's objects whatever the generated pack holds.
struct HelpWorld {
    // Declaration order sets the lifetime: the app goes first, then the platform it was built on,
    // then the directories they were given.
    TempDir docs, temp, pack;
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<App> app;

    // The pictures must be on disk before the app starts, since the objects take their sizes from
    // them and touches are matched against those sizes. Pages are registered before start-up,
    // which runs as an event of the loop, as it would in the real app.
    HelpWorld() {
        for (const char* p :
             {"image/gioco/gioco_pop_oscura_help.png", "image/sfumatura.png",
              "image/gioco/gioco_help0001.png", "image/gioco/gioco_help0002.png",
              "image/gioco/gioco_help0003.png", "image/gioco/gioco_help0004.png",
              "image/gioco/gioco_help0005.png", "image/gioco/gioco_help_sfondo.png"})
            writePngHeader(pack.path() / p, 1316, 640);
        writePngHeader(pack.path() / "image/gioco/gioco_help_pallini_schermate0001.png", 22, 22);
        writePngHeader(pack.path() / "image/gioco/gioco_help_pallini_schermate0002.png", 22, 22);
        writePngHeader(pack.path() / "image/gioco/gioco_help_avanti.png", 170, 80);
        HeadlessOptions o;
        o.assets = pack.path();
        o.documents = docs.path();
        o.temporary = temp.path();
        hp = std::make_unique<HeadlessPlatform>(o);
        app = std::make_unique<App>(hp->platform());
        registraPagine(*app);
        hp->loop.runEvent([this] { app->avvio(); });
    }

    HelpCarousel& carousel() { return *app->help; }
    double stripX() { return carousel().strip()->x; }
    // Moves the strip alone, without a snap. The lit dot keeps its earlier state, so after opening
    // it is still dot 1 even with picture 3 in view.
    void setPicture(int n) { carousel().strip()->x = -(n - 1) * kStep; }
    EventLoop& loop() { return hp->loop; }

    void touch(TouchPhase phase, double x, double y = kY) { hp->stage.touch(phase, x, y); }
    // A drag that ends where it last moved.
    void drag(double from, const std::vector<double>& moves) {
        touch(TouchPhase::Began, from);
        for (double x : moves) touch(TouchPhase::Moved, x);
        touch(TouchPhase::Ended, moves.empty() ? from : moves.back());
    }
    // Runs exactly the next display frame.
    void nextFrame() { hp->loop.advanceTo(EventLoop::frameTime(hp->loop.frameCount() + 1)); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) nextFrame();
    }
    void open() {
        hp->loop.runEvent([this] { app->apriPopHelp(); });
    }
    // A page change is not immediate: the old page stays current for about 1.3 s during the wipe.
    // The 2200 ms let it finish, so callers find the new page in place.
    void goTo(const std::string& page) {
        hp->loop.runEvent([&] { app->pages.cambioSchermata(page); });
        hp->loop.advanceBy(2200);
    }
    // Converts the object's own origin to content coordinates, the system that touches use, so the
    // offsets of its parent groups are included.
    Point centreOf(const DisplayObject& o) { return o.localToContent(0, 0); }

    // The strip's snap, while one runs.
    TweenPtr snap() {
        for (auto& t : app->ctrans.transtable())
            if (t->target.get() == carousel().strip().get() && !t->completed) return t;
        return nullptr;
    }
    // The one dot lit, or 0 when not exactly one is.
    int litDot() {
        int lit = 0, count = 0;
        for (int n = 1; n <= HelpCarousel::kSchermate; ++n)
            if (carousel().pallino(n)->frame() == 2) {
                lit = n;
                ++count;
            }
        return count == 1 ? lit : 0;
    }
};

// A mouse user turns the pictures with the wheel and the arrow keys, and a click on a dot
// goes to its picture: each time a snap to that picture with its dot lit, never past the ends.
TEST(HelpCarousel, TheWheelTheArrowKeysAndTheDotsTurnThePictures) {
    HelpWorld w;
    // Sent while the carousel is hidden, so the key must leave picture 1 in view, as the check
    // below confirms.
    w.loop().dispatchKey({"right", true});
    EXPECT_FALSE(w.loop().dispatchWheel({658, 320, -1})) << "hidden: the wheel is not its";
    EXPECT_EQ(w.carousel().schermataCorrente(), 1);
    w.open();
    struct Step {
        const char* what;
        std::function<void()> act;
        int picture;
    };
    // The steps run on one world and build on each other: 1, 2, 3, 2, 1, then Left stays at 1, dot
    // 5 jumps to 5, Right stays there and dot 2 goes back. A turn happens on the key press; the
    // release in the first step adds none.
    const Step steps[] = {
        {"Right", [&] { w.loop().dispatchKey({"right", true}); w.loop().dispatchKey({"right", false}); }, 2},
        {"the wheel towards the player", [&] { w.loop().dispatchWheel({658, 320, -1}); }, 3},
        {"Left", [&] { w.loop().dispatchKey({"left", true}); }, 2},
        {"the wheel away", [&] { w.loop().dispatchWheel({658, 320, 1}); }, 1},
        {"Left at the first picture", [&] { w.loop().dispatchKey({"left", true}); }, 1},
        {"a click on dot 5", [&] {
             const Point p = w.centreOf(*w.carousel().pallino(5));
             w.touch(TouchPhase::Began, p.x, p.y);
             w.touch(TouchPhase::Ended, p.x, p.y);
         }, 5},
        {"Right at the last picture", [&] { w.loop().dispatchKey({"right", true}); }, 5},
        {"a click on dot 2", [&] {
             const Point p = w.centreOf(*w.carousel().pallino(2));
             w.touch(TouchPhase::Began, p.x, p.y);
             w.touch(TouchPhase::Ended, p.x, p.y);
         }, 2},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Number and dot are read before a frame has passed: they change with the input, while the
        // strip needs the snap's duration to get there. The extra 20 ms take in the frame after
        // its end.
        EXPECT_EQ(w.carousel().schermataCorrente(), s.picture);
        EXPECT_EQ(w.litDot(), s.picture);
        w.loop().advanceBy(HelpCarousel::kDurataScatto + 20);
        EXPECT_DOUBLE_EQ(w.stripX(), -(s.picture - 1) * kStep);
    }
}

TEST(HelpCarousel, BuiltHiddenAtStartUpAboveThePage) {
    HelpWorld w;
    auto& st = w.app->stato;
    auto pop = w.hp->stage.find("popUpHelp");
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop, w.app->popUpHelp);
    EXPECT_FALSE(pop->visible);
    std::vector<std::string> names;
    for (auto& c : w.app->popUpHelp->children()) names.push_back(c->name);
    // Child order is also drawing order, so the backdrop comes first and the forward button last,
    // on top of the strip and the dots.
    EXPECT_EQ(names, (std::vector<std::string>{"retro", "sfumaturaHelp", "help", "palliniHelp",
                                               "tastoAvantiHelp"}));

    auto retro = w.carousel().retro();
    EXPECT_EQ(retro->path(), "image/gioco/gioco_pop_oscura_help.png");
    EXPECT_DOUBLE_EQ(retro->x, st.middleX);
    EXPECT_DOUBLE_EQ(retro->y, st.middleY);

    // Centres of the pictures inside the strip: 658 is half a width, and each next one lies 1316
    // further, up to 658 + 4 * 1316 = 5922.
    const double pictureX[] = {658, 1974, 3290, 4606, 5922};
    auto& pictures = w.carousel().strip()->children();
    ASSERT_EQ(pictures.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        auto& img = static_cast<const Image&>(*pictures[n - 1]);
        EXPECT_EQ(img.path(), "image/gioco/gioco_help000" + std::to_string(n) + ".png");
        EXPECT_DOUBLE_EQ(img.x, pictureX[n - 1]) << n;
        EXPECT_DOUBLE_EQ(img.y, 320) << n;
    }
    EXPECT_DOUBLE_EQ(w.stripX(), 0);

    auto dots = w.hp->stage.find("palliniHelp");
    EXPECT_DOUBLE_EQ(dots->x, 658);
    EXPECT_DOUBLE_EQ(dots->y, 610);
    for (int n = 1; n <= 5; ++n) {
        auto dot = w.carousel().pallino(n);
        EXPECT_EQ(dot->name, "pallino" + std::to_string(n));
        // Dots are placed around the middle of their group: -60, -30, 0, 30 and 60.
        EXPECT_DOUBLE_EQ(dot->x, -60 + 30 * (n - 1)) << n;
        EXPECT_EQ(dot->paths(),
                  (std::vector<std::string>{"image/gioco/gioco_help_pallini_schermate0001.png",
                                            "image/gioco/gioco_help_pallini_schermate0002.png"}));
    }

    auto avanti = w.carousel().tastoAvanti();
    EXPECT_EQ(avanti->path(), "image/gioco/gioco_help_avanti.png");
    // Measured from the right edge of the screen, not from a fixed x, so the button keeps its
    // place on wider screens.
    EXPECT_DOUBLE_EQ(avanti->x, st.rightX - 80);
    EXPECT_DOUBLE_EQ(avanti->y, 90);

    // The page manager keeps it between the page and the exit pop-up.
    w.goTo("home");
    auto& top = w.hp->stage.root().children();
    // Position in the stage's top-level list, where a lower index lies further down in the drawing
    // order.
    auto at = [&](const DisplayObject* o) {
        return std::find_if(top.begin(), top.end(), [&](auto& c) { return c.get() == o; }) -
               top.begin();
    };
    EXPECT_LT(at(w.hp->stage.find("pagina").get()), at(pop.get()));
    EXPECT_LT(at(pop.get()), at(w.app->pages.popUpEsci().get()));
}

struct LimitCase {
    const char* what;
    int picture;
    double from;
    std::vector<double> moves;
    double during;  // strip x at the end of the drag
    int settles;    // picture in view once it has settled
};

TEST(HelpCarousel, DragStaysBetweenTheFirstAndTheLastPicture) {
    const LimitCase cases[] = {
        {"right on the first picture", 1, 600, {700, 900}, 0, 1},
        {"left on the last picture", 5, 900, {800, 500}, kLast, 5},
        {"right then back, measured from the touch's start", 1, 900, {1100, 700}, -200, 2},
        {"left on the first picture moves freely", 1, 900, {600}, -300, 2},
        {"right from the last picture moves freely", 5, 300, {500}, kLast + 200, 4},
    };
    for (const auto& c : cases) {
        HelpWorld w;
        w.open();
        w.setPicture(c.picture);
        w.touch(TouchPhase::Began, c.from);
        for (double x : c.moves) {
            w.touch(TouchPhase::Moved, x);
            EXPECT_LE(w.stripX(), 0) << c.what;
            EXPECT_GE(w.stripX(), kLast) << c.what;
        }
        // The third case tells the two ways of measuring apart. The touch starts at 900, goes to
        // 1100 with the strip held at 0, then to 700: from the start that is 700 - 900 = -200,
        // while adding up single moves would give -400.
        EXPECT_DOUBLE_EQ(w.stripX(), c.during) << c.what;
        w.touch(TouchPhase::Ended, c.moves.back());
        // Coasting against the end keeps the strip pinned there.
        for (int f = 0; f < 90; ++f) {
            // Ninety frames cover a full coast of 46 frames and the 300 ms snap after it. A free
            // coast covers 1265 units, so the fourth case goes from -300 to -1565 and settles on
            // picture 2, at -1316.
            w.nextFrame();
            EXPECT_LE(w.stripX(), 0) << c.what;
            EXPECT_GE(w.stripX(), kLast) << c.what;
        }
        EXPECT_DOUBLE_EQ(w.stripX(), -(c.settles - 1) * kStep) << c.what;
        EXPECT_EQ(w.litDot(), c.settles) << c.what;
    }
}

struct SlowCase {
    const char* what;
    int picture;
    double direction;  // -1: towards the next picture, +1: towards the previous one
    double share;      // of the step, when released
    int settles;
};

TEST(HelpCarousel, SlowReleaseSnapsToTheNearestPictureWithAnEaseIn) {
    const SlowCase cases[] = {
        {"40 % towards picture 2 goes back", 1, -1, 0.4, 1},
        {"60 % towards picture 2 goes on", 1, -1, 0.6, 2},
        {"40 % back towards picture 2 stays on 3", 3, +1, 0.4, 3},
        {"60 % back towards picture 2 goes on", 3, +1, 0.6, 2},
        {"60 % towards the last picture lights the last dot", 4, -1, 0.6, 5},
    };
    for (const auto& c : cases) {
        HelpWorld w;
        w.open();
        w.setPicture(c.picture);
        // Starting at 1200 for leftward drags and 100 for rightward ones keeps the whole drag on
        // screen: 60 % of a step ends at about 410 or 890.
        const double start = c.direction < 0 ? 1200 : 100;
        const double end = start + c.direction * c.share * kStep;
        // Fast at first, slow (3 units a frame) at the moment of release.
        w.touch(TouchPhase::Began, start);
        w.nextFrame();
        // Stops 3 units short of the end, so the last move alone is slow. The release must use
        // that speed and not the average of the drag, which would be far higher.
        w.touch(TouchPhase::Moved, end - 3 * c.direction);
        w.nextFrame();
        w.touch(TouchPhase::Moved, end);
        w.touch(TouchPhase::Ended, end);
        // From picture 3, 40 % back gives -2632 + 526.4 = -2105.6. Picture 3 is then 526.4 away
        // and picture 2 is 789.6 away, so the strip returns to 3.
        const double released = -(c.picture - 1) * kStep + c.direction * c.share * kStep;
        EXPECT_NEAR(w.stripX(), released, 1e-9) << c.what;
        EXPECT_NEAR(w.carousel().velocita(), 3 * c.direction, 1e-9) << c.what;

        w.nextFrame();
        auto snap = w.snap();
        ASSERT_TRUE(snap) << c.what << ": the first frame already snaps";
        EXPECT_EQ(snap->group(), "animGroupMove") << c.what;
        EXPECT_FALSE(w.carousel().inMovimento()) << c.what;
        EXPECT_EQ(w.litDot(), c.settles) << c.what << ": the dot is lit as the snap starts";
        const double target = -(c.settles - 1) * kStep;
        // Quadratic ease-in over 300 ms: a quarter of the way at half time.
        const double from = w.stripX();
        // Nine frames are 150 of the 300 ms, and 0.5 squared is 0.25. A strip at -789.6 bound for
        // -1316 has then covered 131.6 of its 526.4 units. Eight frames more make about 283 ms,
        // just short of the end.
        w.frames(9);
        EXPECT_NEAR(w.stripX(), from + (target - from) * 0.25, 1e-6) << c.what;
        w.frames(8);
        EXPECT_NE(w.stripX(), target) << c.what << ": still moving just before 300 ms";
        w.loop().advanceBy(200);
        EXPECT_DOUBLE_EQ(w.stripX(), target) << c.what;
        EXPECT_FALSE(w.snap()) << c.what;
    }
}

struct FlickCase {
    const char* what;
    int picture;
    double from, to;  // the one move before release, wider than the velocity limit
    int settles;
};

TEST(HelpCarousel, FlickAtTheVelocityLimitCoasts46FramesThenSnaps) {
    const FlickCase cases[] = {
        {"left from picture 1", 1, 1000, 920, 2},
        {"right from picture 3", 3, 300, 380, 2},
        {"right against the first picture", 1, 300, 380, 1},
    };
    for (const auto& c : cases) {
        HelpWorld w;
        w.open();
        w.setPicture(c.picture);
        // Read after the strip was placed, so it is the dot the carousel had when opened; it must
        // not change until the snap begins.
        const int before = w.litDot();
        w.drag(c.from, {c.to});
        const double dir = c.to > c.from ? 1 : -1;
        // The single move is 80 units wide, and the speed is cut to 50 in either direction.
        EXPECT_DOUBLE_EQ(w.carousel().velocita(), 50 * dir) << c.what << ": clamped";
        double expected = w.stripX();
        for (int n = 1; n <= 46; ++n) {
            w.nextFrame();
            // The speed falls by 1 a frame: 50 units in frame 1, 49 in frame 2, down to 5 in frame
            // 46, 1265 in all. From -80 that leads to -1345, nearest to picture 2. Against the
            // first picture the clamp holds x at 0, yet the coasting still lasts its 46 frames.
            expected = std::clamp(expected + dir * (51 - n), kLast, 0.0);
            EXPECT_DOUBLE_EQ(w.stripX(), expected) << c.what << ", frame " << n;
            EXPECT_TRUE(w.carousel().inMovimento()) << c.what << ", frame " << n;
            EXPECT_FALSE(w.snap()) << c.what << ", frame " << n;
            EXPECT_EQ(w.litDot(), before) << c.what << ", frame " << n;
        }
        w.nextFrame();
        EXPECT_FALSE(w.carousel().inMovimento()) << c.what << ": frame 47 snaps";
        // A snap is started even when the strip already rests on its picture, as in the third
        // case, where it has no distance to cover.
        EXPECT_TRUE(w.snap()) << c.what;
        EXPECT_EQ(w.litDot(), c.settles) << c.what;
        w.loop().advanceBy(400);
        EXPECT_DOUBLE_EQ(w.stripX(), -(c.settles - 1) * kStep) << c.what;
    }
}

struct StopCase {
    const char* what;
    bool flick;  // else a slow release at 60 % that snaps on
    int framesBeforeTouch;
    int settles;  // after the second release, in place
};

TEST(HelpCarousel, TouchingStopsTheMotionWhereItIs) {
    const StopCase cases[] = {
        {"during the coasting", true, 5, 1},
        {"during the snap", false, 6, 2},
    };
    for (const auto& c : cases) {
        HelpWorld w;
        w.open();
        if (c.flick) {
            w.drag(1000, {900});
        } else {
            w.touch(TouchPhase::Began, 1200);
            w.touch(TouchPhase::Moved, 1200 - 0.6 * kStep + 2);
            w.touch(TouchPhase::Moved, 1200 - 0.6 * kStep);
            w.touch(TouchPhase::Ended, 1200 - 0.6 * kStep);
        }
        // Five frames of coasting add 50 + 49 + 48 + 47 + 46 = 240 units to the 100 of the drag,
        // so the strip stops at -340, nearer to picture 1. In the other case it is already past
        // -789.6, beyond the half-way point at -658, and goes on to picture 2.
        w.frames(c.framesBeforeTouch);
        const double before = w.stripX();
        ASSERT_TRUE(w.carousel().inMovimento() || w.snap()) << c.what;
        // The finger comes down away from where the last drag ended; the strip must not jump to
        // it, and the old speed must be gone, or the release below would coast again.
        w.touch(TouchPhase::Began, 700);
        EXPECT_FALSE(w.carousel().inMovimento()) << c.what;
        EXPECT_FALSE(w.snap()) << c.what;
        w.frames(30);
        EXPECT_DOUBLE_EQ(w.stripX(), before) << c.what << ": held while the finger rests";
        w.touch(TouchPhase::Ended, 700);
        w.nextFrame();
        EXPECT_TRUE(w.snap()) << c.what << ": a release without motion snaps at once";
        w.loop().advanceBy(400);
        EXPECT_DOUBLE_EQ(w.stripX(), -(c.settles - 1) * kStep) << c.what;
        EXPECT_EQ(w.litDot(), c.settles) << c.what;
    }
}

TEST(HelpCarousel, SnapBelongsToTheMoveGroupOnly) {
    HelpWorld w;
    w.open();
    // The last move is 2 units, slow enough for the snap to begin on the next frame.
    w.drag(1200, {1200 - 0.6 * kStep + 2, 1200 - 0.6 * kStep});
    w.frames(3);
    double x = w.stripX();
    w.app->ctrans.cancelGroup("animGroupMoveConf");
    w.app->ctrans.cancelGroup("animGroupGame");
    w.nextFrame();
    EXPECT_NE(w.stripX(), x) << "other groups leave the snap running";
    x = w.stripX();
    w.app->ctrans.cancelGroup("animGroupMove");
    // Nothing starts a second snap once this one is cancelled: the strip stays between two
    // pictures until it is touched again.
    w.frames(30);
    EXPECT_DOUBLE_EQ(w.stripX(), x);
}

struct ReopenCase {
    const char* what;
    std::vector<double> moves;  // one drag from 1200, left
    int framesBeforeClose;
};

TEST(HelpCarousel, EveryOpeningOverAPageStartsAtPictureOne) {
    const ReopenCase cases[] = {
        {"settled on picture 2", {1200 - 0.6 * kStep + 2, 1200 - 0.6 * kStep}, 60},
        {"closed during the snap", {1200 - 0.6 * kStep + 2, 1200 - 0.6 * kStep}, 4},
        {"closed while coasting", {1100}, 4},
    };
    for (const auto& c : cases) {
        HelpWorld w;
        w.open();
        w.drag(1200, c.moves);
        // Sixty frames let the snap finish. Four frames leave it under way, or in the last case
        // leave the strip coasting at -100 - 194 = -294.
        w.frames(c.framesBeforeClose);
        ASSERT_NE(w.stripX(), 0) << c.what;
        w.app->chiudiPopHelp();
        EXPECT_FALSE(w.app->popUpHelp->visible) << c.what;
        // Puts in the value used by the help page, so the check after opening proves that the
        // pop-up sets its own.
        w.app->stato.tipoHelp = 2;
        w.open();
        EXPECT_TRUE(w.app->popUpHelp->visible) << c.what;
        EXPECT_EQ(w.app->stato.tipoHelp, 1) << c.what;
        EXPECT_DOUBLE_EQ(w.carousel().retro()->alpha, 1) << c.what;
        EXPECT_DOUBLE_EQ(w.stripX(), 0) << c.what;
        EXPECT_EQ(w.litDot(), 1) << c.what;
        // A snap or coast that survived the closing would show within these 60 frames, since both
        // are over well before that.
        w.frames(60);
        EXPECT_DOUBLE_EQ(w.stripX(), 0) << c.what << ": nothing left over moves it";
        EXPECT_EQ(w.litDot(), 1) << c.what;
    }
}

TEST(HelpCarousel, HelpPageShowsTheCarouselOverItsBackgroundFromPictureOne) {
    HelpWorld w;
    w.open();
    // Leaves the carousel on picture 2 before it is closed, so the checks for picture 1 on the
    // help page cannot pass by chance.
    w.drag(1200, {1200 - 0.6 * kStep + 2, 1200 - 0.6 * kStep});
    w.frames(60);
    ASSERT_EQ(w.litDot(), 2);
    w.app->chiudiPopHelp();

    w.goTo("help");
    auto& st = w.app->stato;
    EXPECT_EQ(w.app->pages.paginaCorrente(), "help");
    EXPECT_EQ(st.paginaAperta, "help");
    EXPECT_EQ(st.tipoHelp, 2);
    EXPECT_TRUE(w.app->popUpHelp->visible);
    EXPECT_DOUBLE_EQ(w.carousel().retro()->alpha, 0.01);
    EXPECT_DOUBLE_EQ(w.stripX(), 0);
    EXPECT_EQ(w.litDot(), 1);
    auto sfondo = w.hp->stage.find("sfondoHelp");
    ASSERT_TRUE(sfondo);
    EXPECT_EQ(static_cast<Image&>(*sfondo).path(), "image/gioco/gioco_help_sfondo.png");
    EXPECT_EQ(sfondo->parent()->name, "pagina");
    EXPECT_DOUBLE_EQ(sfondo->x, st.middleX);
    EXPECT_DOUBLE_EQ(sfondo->y, st.middleY);

    // The nearly transparent backdrop still takes the drags.
    w.drag(1000, {900});
    EXPECT_DOUBLE_EQ(w.stripX(), -100);

    w.goTo("home");
    // The two parts end differently: the carousel belongs to the app and is just hidden, while the
    // background was a child of the page and goes away with it.
    EXPECT_FALSE(w.app->popUpHelp->visible);
    EXPECT_FALSE(w.hp->stage.find("sfondoHelp"));
}

// Stands in for the game page and counts how often it is built.
class PaginaContata : public Pagina {
public:
    PaginaContata(App& app, int& builds) : Pagina(app), builds_(builds) {}

protected:
    void build() override {
        ++builds_;
        app_.stato.paginaAperta = "gioco";
    }

private:
    // A reference to the test's own counter, so the count outlives the page object that the
    // factory made.
    int& builds_;
};

TEST(HelpCarousel, ForwardOnTheHelpPageStartsTheGameOnce) {
    HelpWorld w;
    int builds = 0;
    w.app->pages.registerPage(
        "gioco", [&builds](App& a) { return std::make_unique<PaginaContata>(a, builds); });
    int hooks = 0;
    w.app->fc_fine_help_avanti = [&hooks] { ++hooks; };
    w.goTo("help");
    Point p = w.centreOf(*w.carousel().tastoAvanti());

    const double t0 = w.loop().now();
    // The press gives the sound and the button's animation at once; the page change waits for the
    // release. Both animation tweens are in the list from the start, which is why two are counted
    // before a frame has passed.
    w.touch(TouchPhase::Began, p.x, p.y);
    auto played = w.hp->audio.played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().path, "audio/click.mp3");
    EXPECT_DOUBLE_EQ(played.back().time, t0);
    int pressTweens = 0;
    for (auto& t : w.app->ctrans.transtable())
        if (t->target.get() == w.carousel().tastoAvanti().get() &&
            t->group() == "animGroupMoveConf")
            ++pressTweens;
    EXPECT_EQ(pressTweens, 2) << "shrink and grow back";
    // Past the middle of the animation's start, the button must be seen smaller than its normal
    // size while the finger is still down.
    w.loop().advanceBy(151);
    EXPECT_LT(w.carousel().tastoAvanti()->xScale, 1);
    w.touch(TouchPhase::Ended, p.x, p.y);
    const double t1 = w.loop().now();

    // A second press during the wipe changes nothing.
    w.loop().advanceBy(400);
    w.touch(TouchPhase::Began, p.x, p.y);
    w.touch(TouchPhase::Ended, p.x, p.y);

    // The switch is due 1301 ms after the first release. The second press came 400 ms into the
    // wipe, so if it had restarted the change, the page would still be "help" at this moment.
    w.loop().advanceTo(t1 + 1300);
    EXPECT_EQ(w.app->pages.paginaCorrente(), "help");
    EXPECT_TRUE(w.app->popUpHelp->visible) << "shown during the wipe";
    w.loop().advanceTo(t1 + 1301);
    EXPECT_EQ(w.app->pages.paginaCorrente(), "gioco");
    EXPECT_EQ(w.app->stato.paginaAperta, "gioco");
    EXPECT_FALSE(w.app->popUpHelp->visible);
    // Long enough for a second page change to run its course, had the extra press queued one.
    w.loop().advanceBy(4000);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(hooks, 0) << "the hook belongs to the carousel over a page";

    // The next visit to the help page works again.
    w.goTo("help");
    // Located again after the new visit instead of relying on the earlier point.
    p = w.centreOf(*w.carousel().tastoAvanti());
    w.touch(TouchPhase::Began, p.x, p.y);
    w.touch(TouchPhase::Ended, p.x, p.y);
    w.loop().advanceBy(1400);
    EXPECT_EQ(builds, 2);
}

TEST(HelpCarousel, ForwardOverAPageCallsTheHookThenHides) {
    HelpWorld w;
    w.goTo("home");
    std::vector<bool> shownAtHook;
    w.app->fc_fine_help_avanti = [&] { shownAtHook.push_back(w.app->popUpHelp->visible); };
    w.open();
    w.setPicture(3);
    Point p = w.centreOf(*w.carousel().tastoAvanti());
    w.touch(TouchPhase::Began, p.x, p.y);
    EXPECT_TRUE(shownAtHook.empty()) << "the action waits for the release";
    w.touch(TouchPhase::Ended, p.x, p.y);
    // One comparison checks two rules: the hook ran exactly once, and the pop-up was still visible
    // when it did. The hiding follows within the same release, with no frame in between.
    EXPECT_EQ(shownAtHook, std::vector<bool>{true});
    EXPECT_FALSE(w.app->popUpHelp->visible);
    w.loop().advanceBy(3000);
    EXPECT_EQ(w.app->pages.paginaCorrente(), "home");
    EXPECT_EQ(w.app->pages.paginaRichiesta(), "home") << "no page switch";
}

TEST(HelpCarousel, ForwardTouchThatSlidesOffNeitherClosesNorDrags) {
    HelpWorld w;
    int hooks = 0;
    w.app->fc_fine_help_avanti = [&hooks] { ++hooks; };
    w.open();
    w.setPicture(3);
    Point p = w.centreOf(*w.carousel().tastoAvanti());
    w.touch(TouchPhase::Began, p.x, p.y);
    // The button took this touch at the start and keeps it, so moving 300 units away does not hand
    // it to the strip as a drag, and the release outside does not count as a press.
    w.touch(TouchPhase::Moved, p.x - 300, kY);
    w.touch(TouchPhase::Ended, p.x - 400, kY);
    // If the slide had been taken for a drag, its speed would have carried the strip away from
    // picture 3 within these frames.
    w.frames(60);
    EXPECT_EQ(hooks, 0);
    EXPECT_TRUE(w.app->popUpHelp->visible);
    EXPECT_DOUBLE_EQ(w.stripX(), -2 * kStep);
}

TEST(HelpCarousel, BackdropConsumesTouchesAndKeepsADragThatCrossesTheButton) {
    HelpWorld w;
    // Something of the page lying under the carousel.
    auto probe = w.hp->stage.newRect(1316, 640, Colour{});
    probe->x = 658;
    probe->y = 320;
    int reached = 0;
    Handle listener = probe->addTouchListener([&reached](const TouchEvent&) {
        ++reached;
        return true;
    });
    // Index 0 puts the probe beneath everything else, so it gets a touch only when nothing above
    // it takes the touch. It covers 1316 by 640 around the centre, the area where these drags
    // happen.
    w.hp->stage.root().insert(0, probe);
    w.drag(600, {500});
    // Began, one Moved and Ended make three.
    EXPECT_EQ(reached, 3) << "the hidden carousel lets touches through";

    int hooks = 0;
    w.app->fc_fine_help_avanti = [&hooks] { ++hooks; };
    w.open();
    w.setPicture(3);
    Point p = w.centreOf(*w.carousel().tastoAvanti());
    // Starts on the backdrop, 336 units left of the button, and ends on it. The touch belongs to
    // the object it began on, so the button neither stops the drag nor sees a press.
    w.touch(TouchPhase::Began, p.x - 336, kY);
    w.touch(TouchPhase::Moved, p.x - 2, p.y);
    w.touch(TouchPhase::Moved, p.x, p.y);
    EXPECT_DOUBLE_EQ(w.stripX(), -2 * kStep + 336);
    w.touch(TouchPhase::Ended, p.x, p.y);
    EXPECT_EQ(reached, 3) << "every event stays with the carousel";
    EXPECT_EQ(hooks, 0) << "a drag that ends on the button does not press it";
    EXPECT_TRUE(w.app->popUpHelp->visible);
    // The last move was 2 units, so the snap follows at once. The strip is 336 units off picture
    // 3, less than half a step of 658, and returns to it.
    w.frames(60);
    EXPECT_DOUBLE_EQ(w.stripX(), -2 * kStep);
}

}  // namespace
}  // namespace tizzo
