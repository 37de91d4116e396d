/*
 * Plays the toppings ring, which opens 500 ms after side 16 or 24 is put on a plate. Bubbles 1 to
 * 4 switch toppings on and off, and bubble 5 confirms the choice. The tests follow the opening,
 * one confirmation with the closing, and a second confirmation on the other plate that replaces
 * the first. Checks sit just before and at the moments when animations end, so their order
 * matters: the clock is only moved forward, by advanceTo to a set time or by per for a number of
 * milliseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "gioco_contorni_mondo.h"

namespace tizzo {
namespace {

using testing::kPiattiPronti;
using testing::mettiContorno;
using testing::MondoGioco;
using testing::ordineContorni;

std::shared_ptr<FrameAnim> bolla(MondoGioco& m, int k) {
    return std::static_pointer_cast<FrameAnim>(m.trova("bolla" + std::to_string(k)));
}
std::shared_ptr<FrameAnim> figura(MondoGioco& m, int k) {
    return std::static_pointer_cast<FrameAnim>(m.trova("scelta3_ogg" + std::to_string(k)));
}
// Searches the children of one plate only, because both plates can hold a topping of the same
// name, such as aggiunta4. Returns null when the side on that plate does not have the topping.
std::shared_ptr<DisplayObject> aggiunta(MondoGioco& m, int piatto, int k) {
    for (auto& c :
         std::static_pointer_cast<Group>(m.trova("contorno" + std::to_string(piatto)))->children())
        if (c->name == "aggiunta" + std::to_string(k)) return c;
    return nullptr;
}

// When and on which channel a sound was played from `da` on.
std::vector<std::pair<double, int>> quando(MondoGioco& m, const std::string& path, double da) {
    // Times are given relative to da, so {300, 5} means a sound 300 ms after it on channel 5.
    std::vector<std::pair<double, int>> v;
    for (const auto& p : m.w.hp->audio.played())
        if (p.path == path && p.time >= da) v.emplace_back(p.time - da, p.channel);
    return v;
}

struct Posto {
    // dx is measured from the middle of the screen, y from the stage's origin.
    double dx, y;
};

struct CasoAnello {
    int contorno;
    int piatto;
    // Bubble i comes to rest at posti[i - 1]. The first place is also where all five start when
    // the ring opens and where they gather when it closes.
    std::array<Posto, 5> posti;
    double yBarra;
    std::vector<int> visibili;
    // The fourth picture depends on the side: frame 4 for side 16, frame 6 for side 24.
    int figura4;
    std::vector<std::pair<double, int>> sibili;  // the high whooshes, from the opening
};

TEST(Aggiunte, TheRingOpensOverItsPlateWithTheBubblesOfItsSide) {
    // The ring over plate 1 is the one over plate 2 moved up by 120, for example 370 to 250 and
    // the bar from 450 to 330. There is one high whoosh for each visible bubble, 150 ms apart from
    // 300 ms on, and after channel 8 the next one uses channel 4.
    const CasoAnello casi[] = {
        {16,
         2,
         {{{380, 370}, {285, 325}, {180, 340}, {120, 425}, {170, 520}}},
         450,
         {1, 2, 3, 4, 5},
         4,
         {{300, 5}, {450, 6}, {600, 7}, {750, 8}, {900, 4}}},
        {24,
         1,
         {{{380, 250}, {285, 205}, {180, 220}, {120, 305}, {170, 400}}},
         330,
         {4, 5},
         6,
         {{300, 5}, {450, 6}}},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE("side " + std::to_string(k.contorno));
        MondoGioco m;
        // The order asks for sides 12 and 13, neither of which takes toppings: the ring opens for
        // the side that was laid, whatever was ordered.
        Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
        m.a(kPiattiPronti);
        const double mx = m.app->stato.middleX;
        mettiContorno(m, k.piatto, k.contorno);
        ASSERT_TRUE(m.stage().find("contorno" + std::to_string(k.piatto)));
        EXPECT_TRUE(g.partita().tendinaAperta) << "the station stays shut for the toppings";
        const double posato = m.now();
        auto bar = m.trova("scelta3bar");
        // The bar is still transparent at 499 ms, which pins the opening to 500.
        m.w.advanceTo(posato + 499);
        EXPECT_DOUBLE_EQ(bar->alpha, 0);
        const double aperto = posato + 500;
        m.w.advanceTo(aperto);
        EXPECT_TRUE(g.partita().tendinaAperta);
        EXPECT_FALSE(g.bolleAbilitate());
        EXPECT_DOUBLE_EQ(bar->x, mx + 260);
        EXPECT_DOUBLE_EQ(bar->y, k.yBarra);
        const auto& figli = bar->parent()->children();
        // Later children are drawn on top, so the ring lies over the bar and both lie over the
        // rest of the page.
        EXPECT_EQ(figli[figli.size() - 2], bar) << "the bar and the ring come to the front";
        EXPECT_EQ(figli.back()->name, "scelta3");
        for (int i = 1; i <= 5; ++i) {
            const bool visibile =
                std::find(k.visibili.begin(), k.visibili.end(), i) != k.visibili.end();
            EXPECT_EQ(bolla(m, i)->visible, visibile) << "bubble " << i;
            EXPECT_EQ(figura(m, i)->visible, visibile) << "picture " << i;
            EXPECT_EQ(bolla(m, i)->frame(), 1) << "bubble " << i << " starts off";
            EXPECT_DOUBLE_EQ(bolla(m, i)->x, mx + k.posti[0].dx) << "bubble " << i;
            EXPECT_DOUBLE_EQ(bolla(m, i)->y, k.posti[0].y) << "bubble " << i;
        }
        EXPECT_EQ(figura(m, 4)->frame(), k.figura4);
        EXPECT_EQ(figura(m, 5)->frame(), 5);

        // The bar is fully grown after 167 ms, while no picture has started yet.
        m.w.advanceTo(aperto + 167);
        for (int i = 1; i <= 5; ++i) EXPECT_DOUBLE_EQ(figura(m, i)->alpha, 0) << "picture " << i;
        EXPECT_DOUBLE_EQ(bar->xScale, 1);
        EXPECT_DOUBLE_EQ(bar->rotation, 0);
        EXPECT_DOUBLE_EQ(bar->alpha, 1);
        // By now the bubbles have spread from the first place to their own. The pictures are
        // already positioned there, though the later ones are still transparent.
        m.w.advanceTo(aperto + 467);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_DOUBLE_EQ(bolla(m, i)->xScale, 1) << "bubble " << i;
            EXPECT_DOUBLE_EQ(bolla(m, i)->alpha, 1) << "bubble " << i;
            EXPECT_DOUBLE_EQ(bolla(m, i)->x, mx + k.posti[i - 1].dx) << "bubble " << i;
            EXPECT_DOUBLE_EQ(bolla(m, i)->y, k.posti[i - 1].y) << "bubble " << i;
            EXPECT_DOUBLE_EQ(figura(m, i)->x, mx + k.posti[i - 1].dx) << "picture " << i;
            EXPECT_DOUBLE_EQ(figura(m, i)->y, k.posti[i - 1].y) << "picture " << i;
        }
        // Picture i grows in from i × 150 + 300 ms, each as the one before has finished.
        for (int i = 2; i <= 5; ++i) {
            // Picture 2 starts at 600 ms. At 595 it is still transparent, while picture 1, which
            // started at 450, is 145 ms into its growth and nearly opaque.
            m.w.advanceTo(aperto + i * 150 + 300 - 5);
            EXPECT_DOUBLE_EQ(figura(m, i)->alpha, 0) << "picture " << i;
            EXPECT_GT(figura(m, i - 1)->alpha, 0.9) << "picture " << i - 1;
        }
        // The fifth picture starts at 5 × 150 + 300 = 1050 ms and is complete 167 ms later, at
        // 1217.
        m.w.advanceTo(aperto + 5 * 150 + 300 + 167);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_DOUBLE_EQ(figura(m, i)->alpha, 1) << "picture " << i;
            EXPECT_DOUBLE_EQ(figura(m, i)->xScale, 1) << "picture " << i;
        }
        EXPECT_EQ(quando(m, "audio/Fu.mp3", aperto).size(), 1u);
        EXPECT_EQ(quando(m, "audio/Fu.mp3", aperto).front().first, 0);
        EXPECT_EQ(quando(m, "audio/FuHigh.mp3", aperto), k.sibili);

        // The first bubble on show, 1 for side 16 and 4 for side 24.
        const int prova = k.visibili.front();
        ASSERT_TRUE(g.bolleAbilitate());
        m.app->stato.inpausa = true;
        m.tocca("bolla" + std::to_string(prova));
        EXPECT_EQ(bolla(m, prova)->frame(), 1) << "paused";
        m.app->stato.inpausa = false;
        const double tocco = m.now();
        m.tocca("bolla" + std::to_string(prova));
        EXPECT_EQ(bolla(m, prova)->frame(), 2);
        m.per(1);
        EXPECT_EQ(m.suonati("audio/click.mp3", tocco), 1);
        m.tocca("bolla" + std::to_string(prova));
        EXPECT_EQ(bolla(m, prova)->frame(), 1) << "a second touch turns it off";
    }
}

TEST(Aggiunte, ConfirmingRecordsTheToppingsShowsThemAndClosesTheRing) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(0, 16, {1, 3, 0, 0}));
    m.a(kPiattiPronti);
    mettiContorno(m, 2, 16);
    // Topping 1 on top, all 35 px above the side's centre and transparent.
    std::vector<std::string> pile;
    // Children are listed from back to front: the side first, then topping 4 down to topping 1.
    for (auto& c : std::static_pointer_cast<Group>(m.trova("contorno2"))->children()) {
        pile.push_back(std::static_pointer_cast<Image>(c)->path());
        if (c->name.rfind("aggiunta", 0) == 0) {
            EXPECT_DOUBLE_EQ(c->y, -35);
            EXPECT_DOUBLE_EQ(c->alpha, 0);
        }
    }
    EXPECT_EQ(pile,
              (std::vector<std::string>{
                  "image/gioco/cibi_crudi/gioco_cibo0016.png", "image/gioco/gioco_aggiunte0004.png",
                  "image/gioco/gioco_aggiunte0003.png", "image/gioco/gioco_aggiunte0002.png",
                  "image/gioco/gioco_aggiunte0001.png"}));
    // The bubbles take touches from 1000 ms after the ring opens.
    const double aperto = m.now() + 500;
    // The touch 10 ms early must leave the bubble off. Touches count from 1000 ms, although the
    // last picture is still growing until 1217.
    m.w.advanceTo(aperto + 990);
    m.tocca("bolla1");
    EXPECT_EQ(bolla(m, 1)->frame(), 1) << "not yet";
    m.w.advanceTo(aperto + 1000);
    ASSERT_TRUE(g.bolleAbilitate());
    // Bubble 2 is touched twice and ends off, which leaves toppings 1 and 3.
    for (int k : {1, 3, 2, 2}) m.tocca("bolla" + std::to_string(k));
    const double conferma = m.now();
    m.tocca("bolla5");
    // Each chosen topping stands in its own slot, giving {1, 0, 3, 0}, while the order lists the
    // same two packed as {1, 3, 0, 0}. The judgement at the end still counts both as hits.
    EXPECT_EQ(g.oggetti().aggiunteScelte, (std::array<int, 4>{1, 0, 3, 0}));
    for (int k = 1; k <= 4; ++k)
        EXPECT_DOUBLE_EQ(aggiunta(m, 2, k)->alpha, k == 1 || k == 3 ? 1 : 0) << "topping " << k;
    m.per(1);
    EXPECT_EQ(m.suonati("audio/Salse.mp3", conferma), 1);
    EXPECT_FALSE(g.bolleAbilitate());
    m.tocca("bolla5");
    m.per(1);
    EXPECT_EQ(m.suonati("audio/Salse.mp3", conferma), 1) << "one confirmation per opening";

    // Pictures go first, the bubbles gather and go, then the bar.
    m.w.advanceTo(conferma + 167);
    for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(figura(m, k)->alpha, 0);
    // All five bubbles are back at the first place by now, and fade only after that.
    m.w.advanceTo(conferma + 317);
    const double mx = m.app->stato.middleX;
    for (int k = 1; k <= 5; ++k) {
        EXPECT_DOUBLE_EQ(bolla(m, k)->x, mx + 380);
        EXPECT_DOUBLE_EQ(bolla(m, k)->y, 370);
    }
    auto bar = m.trova("scelta3bar");
    // The bar stays opaque while the bubbles fade, and goes between 467 and 617 ms.
    m.w.advanceTo(conferma + 445);
    EXPECT_DOUBLE_EQ(bar->alpha, 1);
    m.w.advanceTo(conferma + 467);
    for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(bolla(m, k)->alpha, 0);
    EXPECT_TRUE(g.partita().tendinaAperta);
    m.w.advanceTo(conferma + 617);
    EXPECT_DOUBLE_EQ(bar->alpha, 0);
    EXPECT_DOUBLE_EQ(bar->rotation, 45);
    // tendinaAperta is still true at 467 ms, when the bubbles have gone, and is cleared by the
    // time the bar has disappeared.
    EXPECT_FALSE(g.partita().tendinaAperta);

    // Side 16 and both its ordered toppings, out of six possible hits (drink, meat, doneness).
    EXPECT_EQ(g.giudizioOrdine().colpi, 3);
    EXPECT_EQ(g.giudizioOrdine().possibili, 6);
}

TEST(Aggiunte, TheLastConfirmationReplacesTheEarlierOne) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(24, 16, {1, 2, 0, 0}));
    m.a(kPiattiPronti);
    mettiContorno(m, 2, 16);
    // 500 ms until the ring opens and 1000 more until the bubbles take touches.
    m.per(1500);
    m.tocca("bolla1");
    m.tocca("bolla2");
    m.tocca("bolla5");
    ASSERT_EQ(g.oggetti().aggiunteScelte, (std::array<int, 4>{1, 2, 0, 0}));
    // Side 16 counts one hit, toppings 1 and 2 one each.
    EXPECT_EQ(g.giudizioOrdine().colpi, 1 + 2);
    // Longer than the 617 ms the ring needs to close, so the next side can be laid.
    m.per(700);
    ASSERT_FALSE(g.partita().tendinaAperta);

    mettiContorno(m, 1, 24);
    auto dolce = aggiunta(m, 1, 4);
    ASSERT_TRUE(dolce);
    // On side 24 topping 4 has a picture of its own, file 0005, not the 0004 it has on side 16.
    EXPECT_EQ(std::static_pointer_cast<Image>(dolce)->path(), "image/gioco/gioco_aggiunte0005.png");
    EXPECT_FALSE(aggiunta(m, 1, 1)) << "side 24 takes one topping";
    m.per(1500);
    m.tocca("bolla4");
    m.tocca("bolla5");
    // The whole array is replaced, not merged, so toppings 1 and 2 of the other plate are
    // forgotten.
    EXPECT_EQ(g.oggetti().aggiunteScelte, (std::array<int, 4>{0, 0, 0, 4}));
    EXPECT_DOUBLE_EQ(dolce->alpha, 1);
    for (int k = 1; k <= 4; ++k)
        EXPECT_DOUBLE_EQ(aggiunta(m, 2, k)->alpha, 0) << "what no longer counts no longer shows";
    // Both sides, none of the ordered toppings.
    EXPECT_EQ(g.giudizioOrdine().colpi, 2);
}

}  // namespace
}  // namespace tizzo
