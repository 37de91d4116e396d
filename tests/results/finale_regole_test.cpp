/*
 * Checks the rules applied at the end of a game, as functions that take plain values and need no
 * running app. One group turns a result into a tier and a bonus, another turns the tier into
 * picture and voice names, and the last decides whether the next game is classic or grill mix. The
 * tables sit on the edges of each range, so moving a threshold by one breaks a case.
 */
#include "results/finale_regole.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

TEST(FinaleRegole, ClassicTiersAndBonus) {
    struct Caso {
        int s, t, p, tier, bonus;
    };
    // When s equals t, p picks the tier: up to 399 gives 1, then 400, 450 and exactly 500 start
    // tiers 2, 3 and 4. When s is above t, p no longer counts and each step is a tier: 6 against 5
    // gives 5, 7 gives 6, up to a cap of 10. The bonus is 25 per tier up to tier 8, then 250 and
    // 300.
    for (const Caso& c : {
             Caso{5, 5, 399, 1, 25},
             Caso{5, 5, 400, 2, 50},
             Caso{5, 5, 449, 2, 50},
             Caso{5, 5, 450, 3, 75},
             Caso{5, 5, 499, 3, 75},
             Caso{5, 5, 500, 4, 100},
             Caso{6, 5, 10, 5, 125},
             Caso{6, 5, 600, 5, 125},
             Caso{7, 5, 0, 6, 150},
             Caso{8, 5, 1, 7, 175},
             Caso{9, 5, 1, 8, 200},
             Caso{10, 5, 1, 9, 250},
             Caso{11, 5, 1, 10, 300},
             Caso{30, 5, 1, 10, 300},
             // Nothing holds: tier 1 without a bonus.
             Caso{5, 5, 501, 1, 0},
             Caso{4, 5, 400, 1, 0},
         }) {
        SCOPED_TRACE(testing::Message() << "S=" << c.s << " T=" << c.t << " P=" << c.p);
        const Valutazione v = valutaClassica(c.s, c.t, c.p);
        EXPECT_EQ(v.tier, c.tier);
        // The tier alone is not enough: tier 1 comes with 25 when earned and with 0 when no rule
        // holds.
        EXPECT_EQ(v.bonus, c.bonus);
    }
}

TEST(FinaleRegole, GrillMixTiersFollowTheScoreAloneWithoutBonus) {
    struct Caso {
        int p, tier;
    };
    // The upper edge belongs to the lower tier: 400 is still 1 and 401 is 2. The cases fit steps
    // of 200 above 400, with everything from 2001 in tier 10.
    for (const Caso& c : {Caso{0, 1}, Caso{400, 1}, Caso{401, 2}, Caso{1000, 4}, Caso{1001, 5},
                          Caso{1800, 8}, Caso{1801, 9}, Caso{2000, 9}, Caso{2001, 10}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(valutaGrillMix(c.p).tier, c.tier);
        EXPECT_EQ(valutaGrillMix(c.p).bonus, 0);
    }
}

TEST(FinaleRegole, PictureAndVoiceByTierAndVariant) {
    // Tiers 1 to 3 share the first picture, 4 to 6 the second and 7 to 10 the third; the variant
    // is the number after the underscore.
    EXPECT_EQ(immagineOmino(1, 2), "image/finale/finale_omino0001_2.png");
    EXPECT_EQ(immagineOmino(3, 1), "image/finale/finale_omino0001_1.png");
    EXPECT_EQ(immagineOmino(4, 1), "image/finale/finale_omino0002_1.png");
    EXPECT_EQ(immagineOmino(6, 2), "image/finale/finale_omino0002_2.png");
    EXPECT_EQ(immagineOmino(7, 1), "image/finale/finale_omino0003_1.png");
    EXPECT_EQ(immagineOmino(10, 2), "image/finale/finale_omino0003_2.png");
    EXPECT_EQ(voceFinale(4, 2), "24_2");
    EXPECT_EQ(voceFinale(5, 1), "25_1");
    // The tier is padded to four digits, so 10 becomes 0010.
    EXPECT_EQ(testoFinaleOk(10), "image/finale/finale_testi_ok0010.png");
}

TEST(FinaleRegole, TheNextGamesMode) {
    const std::string classica = "image/navigazione/navigazione_tasti0003.png";
    const std::string versoMix = "image/navigazione/navigazione_tasti0008.png";
    const std::string mix = "image/navigazione/navigazione_tasti0009.png";
    struct Caso {
        bool grillMix;
        int livello;
        bool concorso;
        int tipo;
        bool prossimaMix;
        std::string tasto;
    };
    // A running contest of type 2 is decided first and keeps the current mode, whatever the level.
    // Otherwise only a classic win at level 10 leads to grill mix. The button picture shows the
    // step as well as the target: 0008 for entering grill mix, 0009 for staying in it.
    for (const Caso& c : {
             Caso{false, 10, false, 0, true, versoMix},  // winning level 10 opens grill mix
             Caso{false, 9, false, 0, false, classica},
             Caso{true, 10, false, 0, false, classica},  // a grill-mix win goes back to classic
             Caso{false, 10, true, 1, true, versoMix},   // contests of other types do not matter
             Caso{false, 10, true, 3, true, versoMix},
             Caso{false, 10, false, 2, true, versoMix},  // a type without a running contest
             Caso{false, 10, true, 2, false, classica},  // a type-2 contest keeps the mode
             Caso{true, 10, true, 2, true, mix},
             Caso{true, 3, true, 2, true, mix},
         }) {
        SCOPED_TRACE(testing::Message() << "mix=" << c.grillMix << " level=" << c.livello
                                        << " contest=" << c.concorso << " type=" << c.tipo);
        const auto n = prossimaDopoVittoria(c.grillMix, c.livello, c.concorso, c.tipo);
        EXPECT_EQ(n.grillMix, c.prossimaMix);
        EXPECT_EQ(n.tasto, c.tasto);
    }
    // After a loss.
    EXPECT_FALSE(grillMixDopoSconfitta(true, false, 0));
    EXPECT_FALSE(grillMixDopoSconfitta(true, true, 1));
    // Grill mix survives a loss only during a running type-2 contest.
    EXPECT_TRUE(grillMixDopoSconfitta(true, true, 2));
    // The contest keeps a mode but never switches grill mix on.
    EXPECT_FALSE(grillMixDopoSconfitta(false, true, 2));
}

}  // namespace
}  // namespace tizzo
