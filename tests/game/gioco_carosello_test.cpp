/*
 * Tests the meat carousel of the station in a simulated game: opening, dragging, picking, closing
 * and locked items. Each test builds a MondoGioco, lets pronto() start a logged-in game and run it
 * until the station takes touches, then touches "fiamma" to open the menu. From there it sends
 * touches, moves the clock by hand and compares positions, flags and sounds with the expected
 * times. A pick is possible only after the twelfth item has arrived, so the tests that pick wait
 * 1000 ms after opening.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;

constexpr double kPronto = 3000;
// In carousel order, which is not a plain count: 9 is followed by 19. The place in this list, not
// the id, gives an item's starting x (250 px a step) and its arrival time (50 ms a step).
const int kCarni[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21};

std::shared_ptr<DisplayObject> voce(MondoGioco& m, int id) {
    return m.trova("scelta1_" + std::to_string(id));
}

// Picture paths of an item, back to front. The casts are unchecked, so the item must be a Group
// and its children must be Image objects.
std::vector<std::string> figure(const std::shared_ptr<DisplayObject>& o) {
    std::vector<std::string> v;
    for (auto& c : std::static_pointer_cast<Group>(o)->children())
        v.push_back(std::static_pointer_cast<Image>(c)->path());
    return v;
}

// A level-10 game with the station open.
Gioco& pronto(MondoGioco& m, int livello = 10) {
    Gioco& g = m.avvia([&](StatoGlobale& s) {
        s.loggato = true;
        s.user_livello = livello;
    });
    m.a(kPronto);
    return g;
}

TEST(Tendina1, OpensItemByItemAndTakesAPickOnlyWhenTheLastHasArrived) {
    MondoGioco m;
    Gioco& g = pronto(m);
    auto bar = m.trova("scelta1bar");
    EXPECT_DOUBLE_EQ(bar->yScale, 0.0001);
    EXPECT_DOUBLE_EQ(bar->alpha, 0);
    for (int id : kCarni) EXPECT_DOUBLE_EQ(voce(m, id)->y, 1000);
    const double aperta = m.now();
    m.tocca("fiamma");
    EXPECT_TRUE(g.partita().tendinaAperta);
    const auto& figli = bar->parent()->children();
    EXPECT_EQ(figli[figli.size() - 2], bar) << "the bar and its items come to the front";
    EXPECT_EQ(figli.back()->name, "oggettiBar1");
    m.per(5);
    EXPECT_EQ(m.suonati("audio/click.mp3", aperta), 1);
    EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", aperta), 1);
    m.w.advanceTo(aperta + 167);
    EXPECT_DOUBLE_EQ(bar->yScale, 1);
    EXPECT_DOUBLE_EQ(bar->alpha, 1);
    for (int i = 1; i <= 12; ++i) {
        auto v = voce(m, kCarni[i - 1]);
        // Item i is due 50 * i + 300 ms after the touch, so the twelfth comes at 900 ms. The
        // checks sit 5 ms before and 17 ms after that moment, which leaves room for one frame.
        m.w.advanceTo(aperta + 50.0 * i + 300 - 5);
        EXPECT_GT(v->y, 410) << "item " << i;
        m.w.advanceTo(aperta + 50.0 * i + 300 + 17);
        EXPECT_DOUBLE_EQ(v->y, 410) << "item " << i;
        EXPECT_EQ(g.partita().tendinaCliccabile, i == 12) << "item " << i;
    }
}

TEST(Tendina1, ItemsFormALoopAndTheCentredOneIsTheLargest) {
    MondoGioco m;
    pronto(m);
    m.tocca("fiamma");
    m.per(1000);
    std::vector<double> xs;
    for (int id : kCarni) xs.push_back(voce(m, id)->x);
    // Twelve items 250 px apart make a loop of 3000 px. The seventh would stand at 1500 and is
    // shown one loop back, at 1500 - 3000 = -1500.
    EXPECT_EQ(xs, (std::vector<double>{0, 250, 500, 750, 1000, 1250, -1500, -1250, -1000, -750,
                                       -500, -250}));
    EXPECT_DOUBLE_EQ(voce(m, 1)->xScale, 0.96) << "20 px below the centre point";
    EXPECT_DOUBLE_EQ(voce(m, 2)->xScale, 0.7);

    // Drag left for 200 frames at the highest speed: 6000 px, twice round the loop.
    auto& st = m.stage();
    double x = 1200;
    st.touch(TouchPhase::Began, x, 200);
    for (int i = 0; i < 200; ++i) {
        x -= 30;
        st.touch(TouchPhase::Moved, x, 200);
        m.frame();
    }
    st.touch(TouchPhase::Ended, x, 200);
    m.per(1000);
    xs.clear();
    for (int id : kCarni) {
        const double xi = voce(m, id)->x;
        EXPECT_GE(xi, -1700);
        EXPECT_LE(xi, 1300);
        xs.push_back(xi);
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        // Adding 3000 before fmod keeps the result positive across the seam: -1500 - 1250 + 3000 =
        // 250.
        const double passo = std::fmod(xs[i] - xs[i - 1] + 3000, 3000);
        EXPECT_DOUBLE_EQ(passo, 250) << "neighbours stay 250 px apart";
    }
    auto centrale = std::min_element(kCarni, std::end(kCarni), [&](int a, int b) {
        return std::abs(voce(m, a)->x) < std::abs(voce(m, b)->x);
    });
    for (int id : kCarni) EXPECT_LE(voce(m, id)->xScale, voce(m, *centrale)->xScale);
}

TEST(Tendina1, AFlickCoastsAndSlowsByOnePixelAFrame) {
    MondoGioco m;
    pronto(m);
    m.tocca("fiamma");
    m.per(1000);
    auto& st = m.stage();
    auto& ct = m.app->ctrans;
    TweenParams lento;
    lento.props = {{"alpha", 0.5}};
    lento.time = 5000;
    lento.group = "animGroupMove";
    auto tween = ct.to(m.trova("tasto3"), lento);
    st.touch(TouchPhase::Began, 500, 200);
    EXPECT_TRUE(tween->completed) << "a drag cancels the sliding group";
    // The 40 px move counts as 30, the highest speed; the 30 px flicks in the lock test coast
    // equally far. No frame runs before the release, so the whole way is coasting.
    st.touch(TouchPhase::Moved, 540, 200);
    st.touch(TouchPhase::Ended, 540, 200);
    m.per(2000);
    // 30 at the release, then 29 + 28 + ... + 1 as it coasts.
    EXPECT_DOUBLE_EQ(voce(m, 1)->x, 29 * 30 / 2.0);
    EXPECT_DOUBLE_EQ(voce(m, 21)->x, -250 + 29 * 30 / 2.0);
}

TEST(Tendina1, APickNeedsAReleaseWithLessThanFivePixelsOfDrag) {
    MondoGioco m;
    Gioco& g = pronto(m);
    m.tocca("fiamma");
    m.per(1000);
    auto& st = m.stage();
    Point p = m.dove("scelta1_2");
    // Three pixels: the drag total reaches 3 + 2 = 5 in two frames.
    st.touch(TouchPhase::Began, p.x, p.y);
    st.touch(TouchPhase::Moved, p.x + 3, p.y);
    m.frame();
    m.frame();
    st.touch(TouchPhase::Ended, p.x + 3, p.y);
    EXPECT_EQ(g.oggetti().carneScelta, 0) << "a drag is not a pick";
    EXPECT_TRUE(g.partita().tendinaAperta);
    // Lets the short drag run out. The item has moved with it, so its position is read again for
    // the second try.
    m.per(500);
    // Two pixels: the total stops at 2 + 1 = 3.
    p = m.dove("scelta1_2");
    st.touch(TouchPhase::Began, p.x, p.y);
    st.touch(TouchPhase::Moved, p.x + 2, p.y);
    m.frame();
    m.frame();
    m.frame();
    st.touch(TouchPhase::Ended, p.x + 2, p.y);
    EXPECT_EQ(g.oggetti().carneScelta, 2);
    EXPECT_FALSE(g.partita().tendinaCliccabile);
}

TEST(Tendina1, APickClosesTheMenuAndLaysTheCutHalfASecondLater) {
    MondoGioco m;
    Gioco& g = pronto(m);
    // Per-frame listeners besides the tween engine's, which comes and goes with its tweens.
    auto ascoltatori = [&] {
        // The tween engine counts as one listener while its table holds tweens; taking it off
        // gives a number that does not depend on running animations.
        return m.loop().frameListeners() - (m.app->ctrans.transtable().empty() ? 0 : 1);
    };
    const auto prima = ascoltatori();
    m.tocca("fiamma");
    m.per(1000);
    EXPECT_EQ(ascoltatori(), prima + 1) << "the carousel motion";
    auto sfondo = m.trova("sfondoGioco");
    EXPECT_TRUE(sfondo->hasTouchListeners());
    const double scelta = m.now();
    m.tocca("scelta1_3");
    EXPECT_FALSE(sfondo->hasTouchListeners()) << "the drag listener goes with the menu";
    auto bar = m.trova("scelta1bar");
    m.w.advanceTo(scelta + 295);
    EXPECT_DOUBLE_EQ(bar->alpha, 1) << "the bar folds after 300 ms";
    m.w.advanceTo(scelta + 320);
    for (int id : kCarni) EXPECT_DOUBLE_EQ(voce(m, id)->y, 1000);
    EXPECT_TRUE(g.partita().tendinaAperta);
    m.w.advanceTo(scelta + 470);
    EXPECT_NEAR(bar->yScale, 0.0001, 1e-9);
    EXPECT_DOUBLE_EQ(bar->alpha, 0);
    // The menu counts as closed once the fold has ended, before the cut is laid at 500 ms. In that
    // gap the station already takes touches while the piece is still pending.
    EXPECT_FALSE(g.partita().tendinaAperta);
    EXPECT_EQ(ascoltatori(), prima);
    m.w.advanceTo(scelta + 499);
    EXPECT_FALSE(g.oggetti().inCottura);
    m.w.advanceTo(scelta + 500);
    EXPECT_TRUE(g.oggetti().inCottura);
    EXPECT_EQ(ascoltatori(), prima + 1) << "the cooking";
}

TEST(Tendina1, ItemsShowTheirCutOrTheirLockAndLockedOnesTakeNoPick) {
    MondoGioco m;
    Gioco& g = pronto(m, 5);
    EXPECT_EQ(figure(voce(m, 1)),
              (std::vector<std::string>{"image/gioco/cibi_crudi/gioco_cibo0001.png",
                                        "image/gioco/gioco_scelta_etichetta.png",
                                        "image/gioco/gioco_scelta1_etichette_testo0001.png"}));
    // Picture numbers are not ids: meat 5 uses picture 17, and meat 19 shows lock label 11.
    EXPECT_EQ(figure(voce(m, 5)).front(), "image/gioco/cibi_crudi/gioco_cibo0017.png");
    EXPECT_EQ(figure(voce(m, 6)),
              (std::vector<std::string>{"image/gioco/cibi_disabilitati/gioco_cibo0006.png",
                                        "image/gioco/gioco_sblocco0006.png"}));
    EXPECT_EQ(figure(voce(m, 19)).back(), "image/gioco/gioco_sblocco0011.png");
    EXPECT_DOUBLE_EQ(std::static_pointer_cast<Group>(voce(m, 1))->children()[1]->y, -160);

    m.tocca("fiamma");
    m.per(1000);
    // Meat 6 sits at 1250, off screen: bring it in with two flicks of 29 + 28 + ... + 1 =
    // 435 px each.
    auto& st = m.stage();
    for (int k = 0; k < 2; ++k) {
        st.touch(TouchPhase::Began, 700, 200);
        st.touch(TouchPhase::Moved, 670, 200);
        st.touch(TouchPhase::Ended, 670, 200);
        m.per(1000);
    }
    // Without this check, a touch that missed an off-screen item would look like a refused pick.
    ASSERT_DOUBLE_EQ(voce(m, 6)->x, 1250 - 870);
    m.tocca("scelta1_6");
    EXPECT_EQ(g.oggetti().carneScelta, 0);
    EXPECT_TRUE(g.partita().tendinaAperta);
    // Meat 4 now stands at 750 - 870 = -120. Picking it proves that the menu still took picks, so
    // the refusal above came from the lock.
    m.tocca("scelta1_4");
    EXPECT_EQ(g.oggetti().carneScelta, 4);
}

}  // namespace
}  // namespace tizzo
