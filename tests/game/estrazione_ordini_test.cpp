/*
 * Draws thousands of orders from fixed seeds and checks them in three ways: each order against the
 * rules in controllaInvarianti, the shares of sides and toppings through conta, and the challenge
 * text by writing orders and reading them back. The level's lists come from setLivelli and the
 * random stream is passed in, so a failing draw can be repeated from its seed. Hand-made lists
 * cover the cases where a redraw could find no different item.
 */
#include "game/regole/estrazione_ordini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "rules/sfida_config.h"

namespace tizzo {
namespace {

bool in(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Checks everything a drawn order promises; returns nothing, reports through gtest.
void controllaInvarianti(const Combinazione& c, const ParametriLivello& p, bool grillMix) {
    if (grillMix) {
        EXPECT_EQ(c.carne, 100);
        EXPECT_EQ(c.nBibite, 2);
        EXPECT_EQ(c.nContorni, 2);
        // The first three cuts of a mix are fixed; only the fourth is drawn, as 3 or 4.
        EXPECT_EQ(c.tagliMix[0], 19);
        EXPECT_EQ(c.tagliMix[1], 20);
        EXPECT_EQ(c.tagliMix[2], 21);
        EXPECT_TRUE(c.tagliMix[3] == 3 || c.tagliMix[3] == 4);
        for (int i = 0; i < 4; ++i) {
            // The third cut never comes with doneness 1; the other three may have 1 to 3.
            EXPECT_GE(c.cottureMix[i], i == 2 ? 2 : 1);
            EXPECT_LE(c.cottureMix[i], 3);
        }
    } else {
        EXPECT_TRUE(in(p.carni, c.carne));
        EXPECT_EQ(c.nBibite, 1);
        EXPECT_EQ(c.tagliMix, (std::array<int, 4>{}));
        EXPECT_EQ(c.cottureMix, (std::array<int, 4>{}));
    }
    EXPECT_GE(c.cottura, 1);
    EXPECT_LE(c.cottura, 3);
    // Meats 5 and 7 exist at the middle doneness only.
    if (c.carne == 5 || c.carne == 7) {
        EXPECT_EQ(c.cottura, 2);
    }

    // A wrong size leaves this function at once, so the reads of bibite[0] and bibite[1] below
    // stay within the vector.
    ASSERT_EQ(static_cast<int>(c.bibite.size()), c.nBibite);
    for (int b : c.bibite) EXPECT_TRUE(in(p.bibite, b));
    if (c.nBibite == 2) {
        EXPECT_NE(c.bibite[0], c.bibite[1]);
    }

    EXPECT_TRUE(c.nContorni == 1 || c.nContorni == 2);
    // Comparing two conditions demands that both hold or neither does: a single side sits in
    // contorno2, and contorno1 is 0 exactly then.
    EXPECT_EQ(c.nContorni == 1, c.contorno1 == 0);
    EXPECT_TRUE(in(p.contorni, c.contorno2));
    if (c.contorno1 != 0) {
        EXPECT_TRUE(in(p.contorni, c.contorno1));
        EXPECT_NE(c.contorno1, c.contorno2);
    }

    int messe = 0;
    std::set<int> diverse;
    for (int a : c.aggiunte)
        if (a != 0) ++messe, diverse.insert(a);
    EXPECT_EQ(c.nAggiunte, messe);
    // The set drops repeats, so {3, 1, 0, 0} gives 2 and 2, while {3, 3, 0, 0} would give 1
    // against 2.
    EXPECT_EQ(static_cast<int>(diverse.size()), messe) << "toppings all different";
    if (c.contorno2 == 16) {
        ASSERT_GE(c.nAggiunte, 1);
        ASSERT_LE(c.nAggiunte, 4);
        // Side 16 packs its toppings at the front in any order, as in {3, 1, 0, 0}, with zeros
        // after them. Four toppings must be exactly 1, 2, 3, 4.
        for (int i = 0; i < 4; ++i) {
            if (i < c.nAggiunte) {
                EXPECT_GE(c.aggiunte[i], 1);
                EXPECT_LE(c.aggiunte[i], 4);
            } else {
                EXPECT_EQ(c.aggiunte[i], 0);
            }
        }
        if (c.nAggiunte == 4) {
            EXPECT_EQ(c.aggiunte, (std::array<int, 4>{1, 2, 3, 4}));
        }
    } else if (c.contorno2 == 24) {
        // Side 24 has either no topping or topping 4, and that one sits in the fourth slot, not
        // the first.
        EXPECT_TRUE(c.aggiunte == (std::array<int, 4>{}) ||
                    c.aggiunte == (std::array<int, 4>{0, 0, 0, 4}));
    } else {
        EXPECT_EQ(c.nAggiunte, 0) << "toppings only with 16 or 24 on plate 2";
    }
}

TEST(CreaCombinazione, DrawnOrdersKeepTheirInvariantsOnEveryLevel) {
    struct Modo {
        int livello;
        bool grillMix;
    };
    std::vector<Modo> modi;
    // Levels 0 and 11 lie just outside the 1 to 10 that the challenge test plays, and their orders
    // must keep the rules as well.
    for (int l = 0; l <= 11; ++l) modi.push_back({l, false});
    modi.push_back({1, true});
    for (const auto& m : modi) {
        SCOPED_TRACE(testing::Message() << "livello " << m.livello << " grillMix " << m.grillMix);
        const ParametriLivello p = setLivelli(m.livello, m.grillMix);
        Random random(1000 + m.livello);
        // HasFailure looks at the whole test, so the first broken rule stops this loop and the
        // modes after it, instead of filling the log with repeats.
        for (int i = 0; i < 3000 && !HasFailure(); ++i) {
            // Starts at a value other than 0 so that a reset by creaCombinazione, which takes it
            // by reference, can be seen.
            int step = 3;
            const Combinazione c = creaCombinazione(p, m.grillMix, random, step);
            controllaInvarianti(c, p, m.grillMix);
            EXPECT_EQ(step, m.grillMix ? 0 : 3) << "only a grill-mix order restarts the steps";
        }
    }
}

TEST(CreaCombinazione, SameSeedSameOrders) {
    const ParametriLivello p = setLivelli(10, false);
    Random a(77), b(77), c(78);
    int step = 0;
    bool diverso = false;
    for (int i = 0; i < 200; ++i) {
        const Combinazione x = creaCombinazione(p, false, a, step);
        EXPECT_EQ(x, creaCombinazione(p, false, b, step));
        // Single orders may coincide between seeds, so one difference in 200 draws is enough.
        diverso |= !(x == creaCombinazione(p, false, c, step));
    }
    EXPECT_TRUE(diverso) << "another seed draws other orders";
}

struct Frequenze {
    // c24Condito sums nAggiunte, which is 0 or 1 on side 24, so it counts the orders that have the
    // topping.
    int dueContorni = 0, c2_16 = 0, c2_24 = 0, c1ConAggiunte = 0, c24Condito = 0;
    std::map<int, int> nAggiunte16;
};

Frequenze conta(int livello, int n, std::uint64_t seme) {
    const ParametriLivello p = setLivelli(livello, false);
    Random random(seme);
    Frequenze f;
    for (int i = 0; i < n; ++i) {
        int step = 0;
        const Combinazione c = creaCombinazione(p, false, random, step);
        // Orders with one side are left out, so the counts below are shares of the orders with two
        // sides.
        if (c.nContorni != 2) continue;
        ++f.dueContorni;
        if (c.contorno2 == 16) ++f.c2_16, ++f.nAggiunte16[c.nAggiunte];
        if (c.contorno2 == 24) ++f.c2_24, f.c24Condito += c.nAggiunte;
        if (c.contorno1 == 16 || c.contorno1 == 24) ++f.c1ConAggiunte;
    }
    return f;
}

// 20000 draws, about 10000 with two sides: a tolerance of 0.02 is more than four standard
// deviations of the estimate.
constexpr int kEstrazioni = 20000;
// Shares within one side rest on about 10000 / 4 = 2500 orders, where the standard deviation is
// near 0.01, so those checks allow twice this value.
constexpr double kTolleranza = 0.02;

TEST(CreaCombinazione, WithBothToppingSidesOfferedEachIsAQuarterOfPlateTwo) {
    for (int livello : {8, 9, 10}) {
        SCOPED_TRACE(livello);
        const Frequenze f = conta(livello, kEstrazioni, 4242 + livello);
        // Held as a double so that the divisions below are not integer divisions, which would give
        // 0.
        const double n = f.dueContorni;
        EXPECT_NEAR(n / kEstrazioni, 0.5, kTolleranza);
        EXPECT_NEAR(f.c2_16 / n, 0.25, kTolleranza);
        EXPECT_NEAR(f.c2_24 / n, 0.25, kTolleranza);
        // One to four toppings on side 16, each count equally likely.
        for (int k = 1; k <= 4; ++k)
            EXPECT_NEAR(f.nAggiunte16.at(k) / double(f.c2_16), 0.25, 2 * kTolleranza);
        // Side 24 comes with its topping half of the time.
        EXPECT_NEAR(f.c24Condito / double(f.c2_24), 0.5, 2 * kTolleranza);
        // The redraw of an equal plate 1 may land on 16 or 24, rarely but surely.
        EXPECT_GT(f.c1ConAggiunte, 0);
        // With about 10000 orders this allows fewer than 500.
        EXPECT_LT(f.c1ConAggiunte / n, 0.05);
    }
}

TEST(CreaCombinazione, WithOnlySide24OfferedItIsHalfOfPlateTwo) {
    for (int livello : {5, 6, 7}) {
        SCOPED_TRACE(livello);
        const Frequenze f = conta(livello, kEstrazioni, 99 + livello);
        // Side 16 is not offered on these levels, and side 24 alone takes the half that the two
        // share as 0.25 + 0.25 on levels 8 to 10.
        EXPECT_EQ(f.c2_16, 0);
        EXPECT_NEAR(f.c2_24 / double(f.dueContorni), 0.5, kTolleranza);
    }
}

TEST(CreaCombinazione, OddListsNeverHang) {
    // Lists no level table holds: one side, only topping sides, one drink for two drinks.
    struct Caso {
        // The lists stand in the order meats, drinks, sides. {24, 24} has two entries but one
        // distinct side, so a guard that looked only at the list's size would still redraw for
        // ever.
        ParametriLivello p;
        bool grillMix;
    } casi[] = {
        {{{1}, {27}, {13}, 1}, false},
        {{{1}, {27}, {16, 24}, 1}, false},
        {{{1}, {27}, {16}, 1}, true},
        {{{19}, {28}, {24, 24}, 1}, true},
    };
    for (const auto& caso : casi) {
        Random random(5);
        for (int i = 0; i < 200; ++i) {
            int step = 0;
            const Combinazione c = creaCombinazione(caso.p, caso.grillMix, random, step);
            // Getting here at all is the main check. The full rules cannot be applied, since two
            // different drinks cannot come from a list of one.
            EXPECT_NE(c.contorno2, 0);
            if (caso.p.contorni.size() == 1) {
                EXPECT_EQ(c.nContorni, 1);
            }
        }
    }
    Random random(5);
    int step = 0;
    const Combinazione vuota = creaCombinazione({}, false, random, step);
    EXPECT_EQ(vuota.carne, 0) << "empty lists give no item instead of reading past the end";
}

TEST(SfidaConfig, TheChallengerGameRoundTripsEveryDrawnOrder) {
    for (int livello = 1; livello <= 10; ++livello) {
        SCOPED_TRACE(livello);
        const ParametriLivello p = setLivelli(livello, false);
        Random random(livello);
        std::string testo = inizioStringaSfida(livello, 180);
        std::vector<Combinazione> disegnati;
        for (int i = 0; i < 300; ++i) {
            // Marks the old end of the text, so that the comparison sees just the record this call
            // added and its closing "a".
            const std::size_t prima = testo.size();
            disegnati.push_back(addOrdineSfida(testo, p, random));
            EXPECT_EQ(testo.substr(prima), recordSfida(disegnati.back()) + "a");
        }
        // Left through the pause pop-up: the final "a" stays, and the text cannot be played.
        EXPECT_FALSE(leggiStringaSfida(testo));
        // The same text that was refused above becomes readable once it is closed.
        chiudiStringaSfida(testo);
        const auto cfg = leggiStringaSfida(testo);
        ASSERT_TRUE(cfg);
        EXPECT_EQ(cfg->livello, livello);
        EXPECT_EQ(cfg->tempo, 180);
        // Compares the number of orders, their sequence and every field in one step.
        EXPECT_EQ(cfg->ordini, disegnati);
    }
}

}  // namespace
}  // namespace tizzo
