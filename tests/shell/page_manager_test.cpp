/*
 * Checks how pages are changed and how the back key behaves. A page change runs a wipe: the cover
 * closes, the page named last is built at 1301 ms, the flames are parked at 1801 and the cover has
 * faded out by 2101. The back key goes by stato.paginaAperta to show the exit pop-up, pause or
 * wipe to home. Most steps follow one pattern, an action and then advanceTo with an absolute time,
 * so a wipe started late has its start added to these figures.
 */
#include "shell/page_manager.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::AppWorld;

double yOf(Stage& s, const char* name) {
    return s.find(name)->y;
}

TEST(PageManager, WipeSwapsAt1301AndRestsAt1801) {
    AppWorld w;
    App& app = w.start();
    w.goTo("classifica");
    auto& st = w.hp->stage;
    w.advanceTo(1300);
    EXPECT_EQ(app.pages.paginaCorrente(), "");
    // The swap must be hidden, so the cover has to be nearly opaque one millisecond before it.
    EXPECT_NEAR(st.find("stacco")->alpha, 1, 0.02) << "cover opaque before the swap";
    w.advanceTo(1301);
    EXPECT_EQ(app.pages.paginaCorrente(), "classifica");
    EXPECT_EQ(app.stato.paginaAperta, "classifica");
    // Flames A and B have risen (1 ms + 1000 ms) to -1.5 × middleY.
    EXPECT_DOUBLE_EQ(yOf(st, "fiammaA"), -480);
    EXPECT_DOUBLE_EQ(yOf(st, "fiammaC"), -640);
    w.advanceTo(1800);
    EXPECT_DOUBLE_EQ(yOf(st, "fiammaA"), -480);
    w.advanceTo(1801);
    // Once parked below at 2000, the pieces are also back at their scale of 4.5, ready for the
    // next wipe.
    for (const char* n : {"fiammaA", "fiammaB", "fiammaC", "sfuma"}) {
        EXPECT_DOUBLE_EQ(yOf(st, n), 2000) << n;
        EXPECT_DOUBLE_EQ(st.find(n)->xScale, 4.5) << n;
    }
    EXPECT_DOUBLE_EQ(st.find("sfuma")->yScale, 4.5);
    EXPECT_DOUBLE_EQ(st.find("sfuma")->alpha, 1);
    EXPECT_GT(st.find("stacco")->alpha, 0.3) << "cover still fading";
    w.advanceTo(2101);
    EXPECT_DOUBLE_EQ(st.find("stacco")->alpha, 0);
}

TEST(PageManager, OverlaysAreRestackedAboveTheNewPage) {
    AppWorld w;
    w.start();
    w.goTo("home");
    w.advanceTo(1400);
    std::vector<std::string> order;
    for (auto& c : w.hp->stage.root().children()) order.push_back(c->name);
    // Needs at least nine children on the stage. The new page must be the first of these nine,
    // since a page left at the end of the list would lie over the pop-ups, the banner and the
    // wipe.
    std::vector<std::string> top(order.end() - 9, order.end());
    EXPECT_EQ(top, (std::vector<std::string>{"pagina", "popUpHelp", "popUpEsci", "bannerLayer",
                                             "fiammaA", "fiammaB", "fiammaC", "sfuma", "stacco"}));
}

TEST(PageManager, SamePageIsRebuiltAndASecondWipeBuildsTheLastName) {
    AppWorld w;
    App& app = w.start();
    w.goTo("home");
    // The first wipe swaps at 1301 and the second, begun at 500, at 1801. The name is looked up at
    // the swap and not at the request, so both build classifica.
    w.advanceTo(500);
    w.goTo("classifica");  // a second wipe during the first
    w.advanceTo(1301);
    EXPECT_EQ(app.pages.paginaCorrente(), "classifica") << "both swaps build the last name";
    w.advanceTo(1801);
    EXPECT_EQ(app.pages.paginaCorrente(), "classifica");
    w.advanceTo(3000);
    // Asking for the page that is already open still runs a full wipe, with its swap at 4301.
    w.goTo("classifica");
    w.advanceTo(4302);
    EXPECT_EQ(app.pages.paginaCorrente(), "classifica");
}

TEST(PageManager, UnknownPageNameLeavesAnEmptyScreenWithoutCrashing) {
    AppWorld w;
    App& app = w.start();
    w.goTo("home");
    w.advanceTo(1400);
    // This wipe swaps at 2701. The old page is removed although no new one can be built, so the
    // current name becomes empty again.
    w.goTo("nessuna");
    w.advanceTo(3000);
    EXPECT_EQ(app.pages.paginaCorrente(), "");
}

struct BackCase {
    const char* paginaAperta;
    bool inpausaBack;
    bool popUpShown;
    bool wipeHome;
};

TEST(PageManager, BackKeyTable) {
    // On home the key pauses and shows the pop-up, on gioco it pauses without it, and on the other
    // two it starts a wipe home with no pause.
    const BackCase cases[] = {
        {"home", true, true, false},
        {"gioco", true, false, false},
        {"classifica", false, false, true},
        {"finaleok", false, false, true},
    };
    for (const auto& c : cases) {
        AppWorld w;
        App& app = w.start();
        // Setting the name directly is enough, as the key handler reads it from the state. No page
        // is built, so finding home later can only come from the key.
        app.stato.paginaAperta = c.paginaAperta;
        w.loop().dispatchKey({"back", true});
        w.loop().dispatchKey({"back", false});
        EXPECT_EQ(app.stato.inpausaBack, c.inpausaBack) << c.paginaAperta;
        EXPECT_EQ(app.pages.popUpEsci()->visible, c.popUpShown) << c.paginaAperta;
        w.advanceTo(1400);
        EXPECT_EQ(app.pages.paginaCorrente() == "home", c.wipeHome) << c.paginaAperta;
        // Acting on the press only: one press starts one wipe, so the page is built once
        // and stays.
        w.advanceTo(3000);
        EXPECT_EQ(app.pages.paginaCorrente() == "home", c.wipeHome) << c.paginaAperta;
    }
}

TEST(PageManager, BackKeyReportsVolumeKeysUnhandled) {
    AppWorld w;
    w.start();
    EXPECT_FALSE(w.loop().dispatchKey({"volumeUp", true}));
    EXPECT_FALSE(w.loop().dispatchKey({"volumeDown", true}));
    // A key the app has no use for still counts as handled; the volume keys are left to the
    // system.
    EXPECT_TRUE(w.loop().dispatchKey({"menu", true}));
}

TEST(PageManager, ExitPopUpNoButtonClearsThePauseTenMillisecondsLater) {
    AppWorld w;
    App& app = w.start();
    w.goTo("home");
    // The wipe to home is over at 2101, so nothing of it is still moving when the key is pressed.
    w.advanceTo(2200);
    w.loop().dispatchKey({"back", true});
    ASSERT_TRUE(app.pages.popUpEsci()->visible);
    // A second press while shown does nothing more.
    w.loop().dispatchKey({"back", true});
    EXPECT_TRUE(app.pages.popUpEsci()->visible);
    auto no = w.hp->stage.find("tastoEsciNo");
    ASSERT_TRUE(no);
    // A picture that failed to load has no width, and the touches below would then miss the
    // button.
    ASSERT_GT(no->size().w, 0) << "asset pack missing";
    // Touches are given in stage coordinates, so the button's own origin is converted first.
    Point c = no->localToContent(0, 0);
    double t0 = w.loop().now();
    w.hp->stage.touch(TouchPhase::Began, c.x, c.y);
    w.hp->stage.touch(TouchPhase::Ended, c.x, c.y);
    EXPECT_FALSE(app.pages.popUpEsci()->visible);
    // The pop-up goes at once but the pause outlasts it by 10 ms, so code that looks at the flag
    // in between still sees a paused app.
    EXPECT_TRUE(app.stato.inpausaBack);
    w.advanceTo(t0 + 9);
    EXPECT_TRUE(app.stato.inpausaBack);
    w.advanceTo(t0 + 10);
    EXPECT_FALSE(app.stato.inpausaBack);
    w.loop().dispatchKey({"back", true});
    EXPECT_TRUE(app.pages.popUpEsci()->visible) << "works again after no";
}

TEST(PageManager, ExitPopUpYesButtonQuits) {
    AppWorld w;
    w.start();
    w.loop().dispatchKey({"back", true});
    auto yes = w.hp->stage.find("tastoEsciSi");
    ASSERT_GT(yes->size().w, 0) << "asset pack missing";
    Point c = yes->localToContent(0, 0);
    w.hp->stage.touch(TouchPhase::Began, c.x, c.y);
    // The app quits when the touch ends on the button, not when it begins.
    EXPECT_FALSE(w.hp->device.quitRequested);
    w.hp->stage.touch(TouchPhase::Ended, c.x, c.y);
    EXPECT_TRUE(w.hp->device.quitRequested);
}

}  // namespace
}  // namespace tizzo
