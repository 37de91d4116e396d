/*
 * Checks how windows of several sizes show a 1316 × 640 stage and how SDL events reach it. The
 * first tests are arithmetic on evenZoom, which covers the output and cuts the overflow, and
 * layoutZoom, which lowers the scale until a given width fits. The WindowWorld fixture then passes
 * hand-built SDL events straight to WindowLoop::handle, without SDL's queue, and records the
 * touches, keys and system events that result. An open alert takes mouse and key input ahead of
 * the page, and two tests read rendered pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/drawn_alerts.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/window_loop.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

TEST(EvenZoom, CoversTheOutputAndCutsTheOverflowEqually) {
    struct Case {
        double w, h, scale, offsetX, offsetY, visibleWidth;
    };
    // The larger of the two axis scales wins. For 1920 × 1080 they are 1920 / 1316, about 1.459,
    // and 1080 / 640 = 1.6875. At 1.6875 the content is 2220.75 wide, so 300.75 is too much:
    // offsetX is -150.375 and about 1137.8 content units stay visible.
    const Case cases[] = {
        {1316, 640, 1, 0, 0, 1316},
        {2632, 1280, 2, 0, 0, 1316},
        {1920, 1080, 1.6875, (1920 - 1316 * 1.6875) / 2, 0, 1920 / 1.6875},  // 16:9: sides cut
        {800, 640, 1, -258, 0, 800},
        {1316, 1000, 1000.0 / 640, (1316 - 1316 * 1000.0 / 640) / 2, 0, 1316 * 640 / 1000.0},
        {2632, 2000, 2000.0 / 640, (2632 - 1316 * 2000.0 / 640) / 2, 0, 2632 * 640 / 2000.0},
        {3000, 640, 3000.0 / 1316, 0, (640 - 640 * 3000.0 / 1316) / 2, 1316},  // top and bottom cut
    };
    for (const auto& c : cases) {
        EvenZoom z = evenZoom(c.w, c.h, 1316, 640);
        EXPECT_DOUBLE_EQ(z.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(z.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(z.offsetY, c.offsetY) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(z.visibleWidth, c.visibleWidth) << c.w << "x" << c.h;
        // The content always covers the output.
        EXPECT_GE(1316 * z.scale + 1e-9, c.w);
        EXPECT_GE(640 * z.scale + 1e-9, c.h);
    }
    // An empty output gets the neutral scale 1. A scale of 0 would turn mapping back to content
    // into a division by zero.
    EvenZoom none = evenZoom(0, 0, 1316, 640);
    EXPECT_EQ(none.scale, 1);
    EXPECT_EQ(none.visibleWidth, 1316);
}

// Whatever the window's size, the part the pages were laid out for stays inside it, and
// where that part allows, the zoom is the plain even zoom.
TEST(LayoutZoom, KeepsTheLaidOutPartOnScreenAtEverySize) {
    const double sizes[][2] = {{1316, 640}, {800, 600},  {640, 1316},  {320, 160},   {3000, 640},
                               {5000, 400}, {1000, 640}, {1920, 1080}, {2632, 1280}, {330, 900}};
    for (double laidOut : {1316.0, 1000.0, 853.0}) {
        for (const auto& sz : sizes) {
            const double w = sz[0], h = sz[1];
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " laid out " +
                         std::to_string(laidOut));
            const EvenZoom z = layoutZoom(w, h, 1316, 640, laidOut);
            // The laid-out part is centred in the content: a width of 1000 runs from 158 to 1158.
            // Scale and offset then take these edges into window coordinates.
            const double left = (1316 - laidOut) / 2, right = 1316 - left;
            EXPECT_GE(left * z.scale + z.offsetX, -1e-9);
            EXPECT_LE(right * z.scale + z.offsetX, w + 1e-9);
            EXPECT_GE(z.offsetY, -1e-9);
            EXPECT_LE(640 * z.scale + z.offsetY, h + 1e-9);
            const EvenZoom cover = evenZoom(w, h, 1316, 640);
            // True when the even zoom already shows the whole laid-out part. At 1000 × 640 it
            // shows 1000 units, enough for a part 1000 wide; a part 1316 wide needs the scale
            // lowered to 1000 / 1316.
            if (cover.visibleWidth >= laidOut - 1e-9 && cover.visibleHeight >= 640 - 1e-9) {
                EXPECT_DOUBLE_EQ(z.scale, cover.scale) << "nothing to keep: the even zoom";
            } else {
                // Held down just enough: one axis of the laid-out part touches the edges.
                const bool fitsWidth = std::abs(laidOut * z.scale - w) < 1e-6;
                const bool fitsHeight = std::abs(640 * z.scale - h) < 1e-6;
                EXPECT_TRUE(fitsWidth || fitsHeight);
            }
        }
    }
    // A laid-out width of 0 leaves nothing to protect, so the result equals the even zoom.
    EXPECT_DOUBLE_EQ(layoutZoom(800, 600, 1316, 640, 0).scale, evenZoom(800, 600, 1316, 640).scale);
}

// The help page's forward button sits at the right edge of the laid-out part: at 800 × 600
// the plain even zoom cut it off.
TEST(LayoutZoom, TheHelpForwardButtonStaysOnScreenAfterAResize) {
    testing::AppWorld w;
    App& app = w.start();
    w.goTo("help");
    w.advanceTo(1400);
    auto avanti = w.hp->stage.find("tastoAvantiHelp", true);
    ASSERT_TRUE(avanti);
    double x0, y0, x1, y1;
    ASSERT_TRUE(avanti->localBounds(x0, y0, x1, y1));
    // Two opposite corners of the button. The checks take the larger x, so it does not matter
    // which corner lies to the right.
    const Point a = avanti->localToContent(x0, y0), b = avanti->localToContent(x1, y1);
    ASSERT_GT(std::max(a.x, b.x), app.stato.rightX - 200) << "an edge control";
    for (const auto& sz : {std::pair{800.0, 600.0}, {640.0, 640.0}, {1316.0, 1200.0}}) {
        SCOPED_TRACE(std::to_string(sz.first) + "x" + std::to_string(sz.second));
        // At 800 × 600 the even scale is 0.9375 and offsetX is -216.875, so content beyond x of
        // about 1084.7 falls outside the window.
        const EvenZoom cut = evenZoom(sz.first, sz.second, 1316, 640);
        EXPECT_GT(std::max(a.x, b.x) * cut.scale + cut.offsetX, sz.first) << "cut before";
        // Keeping the full 1316 lowers the scale at 800 × 600 to about 0.608, with offsetX 0 and
        // bars of about 105 above and below.
        const EvenZoom z = layoutZoom(sz.first, sz.second, 1316, 640, 1316);
        for (const Point& p : {a, b}) {
            EXPECT_GE(p.x * z.scale + z.offsetX, 0);
            EXPECT_LE(p.x * z.scale + z.offsetX, sz.first);
            EXPECT_GE(p.y * z.scale + z.offsetY, 0);
            EXPECT_LE(p.y * z.scale + z.offsetY, sz.second);
        }
    }
}

// A window on SDL's dummy video driver, with a stage under it that records what arrives.
struct WindowWorld : ::testing::Test {
    testing::TempDir dir;
    EventLoop loop;
    // The order of these members matters: assets needs dir, the stage takes the loop, assets and
    // measurer, and the alerts take the loop and stage. Each must come after what it is built
    // from.
    Assets assets{dir.path()};
    FixedWidthMeasurer measurer;
    Stage stage{loop, assets, measurer, 1316, 640};
    DrawnAlerts alerts{loop, stage, "Rockwell"};
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowLoop> wl;
    std::vector<TouchEvent> touches;
    std::vector<KeyEvent> keys;
    std::vector<SystemEvent> system;
    Scope scope;

    void SetUp() override {
        // Has to come before the video subsystem starts, since that is when SDL picks its video
        // driver.
        useHeadlessSdl();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_unique<GameWindow>("test", 1316, 640, assets,
                                              std::make_shared<FontLibrary>());
        ASSERT_TRUE(window->ok());
        wl = std::make_unique<WindowLoop>(loop, stage, alerts, *window, nullptr);
        // Position is that of the centre, so this pad covers the content area exactly and a touch
        // anywhere in it reaches the listener.
        auto pad = stage.newRect(1316, 640, Colour{});
        pad->x = 658;
        pad->y = 320;
        stage.root().insert(pad);
        scope += pad->addTouchListener([this](const TouchEvent& e) {
            touches.push_back(e);
            return true;
        });
        scope += loop.onKey([this](const KeyEvent& k) {
            keys.push_back(k);
            return true;
        });
        scope += loop.onSystem([this](SystemEvent s) { system.push_back(s); });
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the listeners go first, then the loop built on the window, then
        // the window, which must be gone before SDL's video subsystem quits.
        scope.clear();
        wl.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the coordinates must go into the member that matches the type:
        // motion for moves, button for presses and releases.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->id();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = window->id();
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        wl->handle(e);
    }
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        wl->handle(e);
    }
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window->id();
        e.window.event = what;
        wl->handle(e);
    }
};

TEST_F(WindowWorld, TheLeftButtonMakesTouchesInContentCoordinates) {
    mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is no touch
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouse(SDL_MOUSEMOTION, 120, 60);
    mouse(SDL_MOUSEBUTTONUP, 130, 70);
    mouse(SDL_MOUSEMOTION, 140, 80);
    // Six events make three touches. The hover, the right button and the move after the release
    // leave no trace.
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    // The window has the size of the content, so the zoom is 1 and window coordinates come through
    // unchanged.
    EXPECT_DOUBLE_EQ(touches[0].x, 100);
    EXPECT_DOUBLE_EQ(touches[0].y, 50);
    EXPECT_DOUBLE_EQ(touches[2].x, 130);
    EXPECT_DOUBLE_EQ(touches[2].y, 70);
    // xStart keeps the point of the press, though the touch has since moved to 130.
    EXPECT_DOUBLE_EQ(touches[2].xStart, 100);
}

TEST_F(WindowWorld, AZoomedWindowMapsBackToTheContentArea) {
    SDL_SetWindowSize(window->window(), 1000, 640);  // narrower: the sides are cut
    EvenZoom z = window->zoom();
    ASSERT_DOUBLE_EQ(z.scale, 1);
    ASSERT_DOUBLE_EQ(z.visibleWidth, 1000);
    Point left = window->toContent(0, 0);
    Point mid = window->toContent(500, 320);
    // 1316 - 1000 = 316 units do not fit, 158 on each side, so the window's left edge shows
    // content x 158 and its middle, 500, shows 658.
    EXPECT_DOUBLE_EQ(left.x, 158);
    EXPECT_DOUBLE_EQ(mid.x, 658);
    EXPECT_DOUBLE_EQ(mid.y, 320);
}

TEST_F(WindowWorld, AResizedWindowKeepsTheLaidOutPartAndBlanksTheBars) {
    // Asks for the full content width to stay visible. Without it an 800 × 600 window would get
    // the covering scale 0.9375 and lose its sides.
    window->keepOnScreen(1316);
    auto green = stage.newRect(2000, 2000, Colour{0, 1, 0, 1});  // overflows the content
    green->x = 658;
    green->y = 320;
    stage.root().insert(green);
    SDL_SetWindowSize(window->window(), 800, 600);
    const EvenZoom z = window->zoom();
    EXPECT_DOUBLE_EQ(z.scale, 800.0 / 1316);
    EXPECT_DOUBLE_EQ(z.offsetX, 0);
    // Touches map back through the same zoom: the window's corners are the content's.
    EXPECT_NEAR(window->toContent(0, 300).x, 0, 1e-9);
    EXPECT_NEAR(window->toContent(800, 300).x, 1316, 1e-9);
    EXPECT_NEAR(window->toContent(400, 300).y, 320, 1e-9);
    window->present(stage.root());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window->window()), nullptr,
                                   SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch),
              0)
        << SDL_GetError();
    auto at = [&](int x, int y) {
        // The pitch is in bytes and a pixel takes four, so dividing by 4 gives the row length in
        // Uint32 steps. The mask drops alpha and leaves RGB.
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x] & 0xFFFFFF;
    };
    // The content is 640 × 800 / 1316, about 389 pixels high, so it fills rows from about 105 to
    // 495. The green square scales to about 1216 pixels and would reach rows 10 and 590 if the
    // bars were not blanked.
    EXPECT_EQ(at(400, 300), 0x00FF00u) << "the content";
    EXPECT_EQ(at(400, 10), 0u) << "the bar above is black";
    EXPECT_EQ(at(400, 590), 0u) << "the bar below is black";
    SDL_FreeSurface(shot);
}

TEST_F(WindowWorld, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // auto-repeat is not a new press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYDOWN, SDLK_AC_BACK);
    key(SDL_KEYUP, SDLK_AC_BACK);
    // Six key events give four: the repeat and the letter are not passed on.
    ASSERT_EQ(keys.size(), 4u);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].name, "back");
        // Presses and releases alternate, so even entries are down and odd ones up.
        EXPECT_EQ(keys[i].down, i % 2 == 0) << i;
    }
}

TEST_F(WindowWorld, MinimisingSuspendsOnceAndRestoringResumes) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // A second minimise, like the second restore below, must change nothing: the list of system
    // events holds one Suspend and one Resume.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(wl->suspended());
    EXPECT_TRUE(loop.suspended());
    // A touch held when the window went away ends there.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Cancelled);
    // The touch has already ended as Cancelled, so this late release must not add a third event.
    mouse(SDL_MOUSEBUTTONUP, 100, 50);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(loop.suspended());
    EXPECT_EQ(system, (std::vector<SystemEvent>{SystemEvent::Suspend, SystemEvent::Resume}));
    EXPECT_EQ(touches.size(), 2u);
    EXPECT_TRUE(wl->running());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    wl->handle(quit);
    EXPECT_FALSE(wl->running());
}

// Passes content coordinates as window coordinates, which holds while the window is 1316 × 640 and
// the zoom is 1. The cast to int shifts the point by less than one unit.
void press(WindowWorld& w, const Point& content) {
    w.mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(content.x), static_cast<int>(content.y));
    w.mouse(SDL_MOUSEBUTTONUP, static_cast<int>(content.x), static_cast<int>(content.y));
}

// Keys and clicks answer the drawn alert with the button the platform interface numbers;
// each answer is an event of its own, and what it asks for waits behind the alerts queued.
TEST_F(WindowWorld, TheDrawnAlertAnswersTheKeysAndClicksOfThePlayer) {
    struct Case {
        const char* what;
        std::vector<SDL_Keycode> keys;  // KMOD_SHIFT on Tab: written as SDLK_UNKNOWN before it
        int click;                      // a button to click instead, 0 for none
        int answer;
    };
    // Buttons count from 1 and the focus starts on 1. Left from 1 wraps round to 3. In the
    // Shift+Tab case two Rights reach 3, Shift+Tab goes back to 2, and Enter answers 2.
    const Case cases[] = {
        {"Enter presses the first", {SDLK_RETURN}, 0, 1},
        {"Escape presses the last", {SDLK_ESCAPE}, 0, 3},
        {"Tab moves on", {SDLK_TAB, SDLK_KP_ENTER}, 0, 2},
        {"arrows move round", {SDLK_LEFT, SDLK_RETURN}, 0, 3},
        {"Shift+Tab moves back", {SDLK_RIGHT, SDLK_RIGHT, SDLK_UNKNOWN, SDLK_TAB, SDLK_RETURN}, 0, 2},
        {"a click on a button", {}, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> answers;
        // Becomes false once show() has returned, so an answer delivered from within show() would
        // fail the check in the callback.
        bool insideShow = true;
        loop.runEvent([&] {
            alerts.show("Attiva coupon", "Vuoi attivare il coupon?", {"Conferma", "Forse", "Annulla"},
                        [&](int b) {
                            EXPECT_FALSE(insideShow);
                            answers.push_back(b);
                        });
            insideShow = false;
        });
        ASSERT_TRUE(alerts.open());
        ASSERT_TRUE(alerts.layer());
        EXPECT_EQ(alerts.focused(), 1);
        bool shift = false;
        for (SDL_Keycode k : c.keys) {
            // This marker is not sent to the window. It gives Shift to the one key that follows,
            // and the flag is cleared after that key.
            if (k == SDLK_UNKNOWN) {
                shift = true;
                continue;
            }
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = k;
            e.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
            wl->handle(e);
            shift = false;
        }
        if (c.click) press(*this, alerts.buttonCentre(c.click));
        EXPECT_EQ(answers, std::vector<int>{c.answer});
        EXPECT_FALSE(alerts.open());
    }
    EXPECT_TRUE(touches.empty()) << "the page below heard nothing";
    EXPECT_TRUE(keys.empty()) << "Escape closed the alert, it was no back key";

    // A confirmation with its cancel first: Escape cancels, it does not confirm.
    std::vector<int> answers;
    // Escape answers 3 in the table above, 1 here, and 2 for "Sì", "No" in the next test, so the
    // button's position alone does not decide it.
    alerts.show("Attiva la promozione", "Vieni!", {"Annulla", "Conferma"},
                [&](int b) { answers.push_back(b); });
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(answers, std::vector<int>{1});
}

TEST_F(WindowWorld, WhileTheAlertIsOpenThePageGetsNoInputAndAHeldTouchEnds) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);
    std::vector<int> answers;
    alerts.show("Errore di connessione", "Riprova più tardi", {"OK"}, [&](int b) {
        answers.push_back(b);
        // Asked for from inside an answer, this alert opens after the first has closed. Its
        // callback adds to the same list, so the order of both answers can be checked.
        alerts.show("Secondo", "", {"Sì", "No"}, [&](int c) { answers.push_back(c); });
    });
    mouse(SDL_MOUSEMOTION, 120, 60);
    // The page has the press from before the alert and its cancellation; the move itself does not
    // arrive as Moved.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].phase, TouchPhase::Cancelled);
    mouse(SDL_MOUSEBUTTONUP, 120, 60);
    press(*this, {100, 50});  // outside the panel's buttons: nothing happens
    key(SDL_KEYDOWN, SDLK_LEFT);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = window->id();
    wheel.wheel.y = 1;
    wl->handle(wheel);
    EXPECT_EQ(touches.size(), 2u);
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(answers.empty());
    // A press that slides off its button before the release does not answer.
    const Point ok = alerts.buttonCentre(1);
    // The press lands on the button but the release at (100, 50) does not, and an answer needs
    // both.
    mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(ok.x), static_cast<int>(ok.y));
    mouse(SDL_MOUSEBUTTONUP, 100, 50);
    EXPECT_TRUE(answers.empty());
    press(*this, ok);
    ASSERT_EQ(answers, std::vector<int>{1});
    EXPECT_EQ(alerts.title(), "Secondo") << "the alert its answer asked for";
    EXPECT_EQ(alerts.buttons(), (std::vector<std::string>{"Sì", "No"}));
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    EXPECT_EQ(answers, (std::vector<int>{1, 2}));
    // With no alert left there is no layer to draw.
    EXPECT_FALSE(alerts.layer());
    // Adds a press and a release to the two touches recorded before the alert, which makes four.
    press(*this, {100, 50});
    EXPECT_EQ(touches.size(), 4u) << "the page has its input back";
}

// The panel is drawn over the scene and whatever lies on it: the dimmed page around it,
// the card in the middle.
TEST_F(WindowWorld, TheAlertIsDrawnOverADimmedPage) {
    auto white = stage.newRect(1316, 640, Colour{1, 1, 1, 1});
    white->x = 658;
    white->y = 320;
    stage.root().insert(white);
    alerts.show("Titolo", "Messaggio", {"OK"}, nullptr);
    // The alert's layer is passed apart from the scene and drawn after it, so it also covers the
    // white page inserted last.
    window->present(stage.root(), alerts.layer());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 1316, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window->window()), nullptr,
                                   SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch),
              0);
    // Index 10 is the eleventh pixel of the top row, well outside the panel. The low byte of
    // ARGB8888 is blue, and white under the veil leaves 255 × 0.4 = 102, give or take 2 for
    // rounding.
    const Uint32 corner = static_cast<const Uint32*>(shot->pixels)[10] & 0xFF;
    SDL_FreeSurface(shot);
    EXPECT_NEAR(corner, 255 * 0.4, 2) << "white under a 60 % black veil";
}

}  // namespace
}  // namespace tizzo
