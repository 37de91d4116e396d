/*
 * Checks the words, picture frames and horizontal positions of the tickets that spell out an
 * order: meat with its degree, drinks, the side on plate 2 with its toppings, and the side on
 * plate 1. Most expected texts are put together from the menu name functions instead of being
 * written out, so these tests fix how a ticket is composed and not how an item is called. Since
 * such a comparison would also hold if a name were empty on both sides, a separate test requires
 * the names to be written.
 */
#include "rules/biglietti_testi.h"

#include <gtest/gtest.h>

#include "rules/catalogo.h"
#include "rules/testi_menu.h"

namespace tizzo {
namespace {

// Fills plate 2 only and counts the non-zero topping slots, so {3, 1, 0, 0} gives nAggiunte = 2
// and {} gives 0.
Combinazione conContorno2(int contorno2, std::array<int, 4> aggiunte) {
    Combinazione c;
    c.carne = 1;
    c.bibite = {27};
    c.contorno2 = contorno2;
    c.nContorni = 1;
    c.aggiunte = aggiunte;
    for (int a : aggiunte) c.nAggiunte += a != 0;
    return c;
}

TEST(TestiBiglietti, MeatTicketNamesTheDegree) {
    struct Caso {
        int carne, cottura;
        std::string parola;
    } casi[] = {
        {1, 1, "al sangue"}, {1, 2, "media"}, {1, 3, "ben cotta"},
        {2, 3, "ben cotta"}, {7, 2, "media"}, {8, 1, "al sangue"},
    };
    for (const auto& caso : casi) {
        Combinazione c;
        c.carne = caso.carne;
        c.cottura = caso.cottura;
        EXPECT_EQ(testoBiglietto1(c), nomeCarne(caso.carne) + " " + caso.parola);
        EXPECT_EQ(frameBiglietto1(c, false), caso.carne);
    }
    // Degree 3 takes word 4 on meats 2, 7 and 8 only.
    for (int carne = 1; carne <= 9; ++carne) {
        const bool quarta = carne == 2 || carne == 7 || carne == 8;
        // Compares addresses, not text: words 3 and 4 both read "ben cotta", as the rows for meats
        // 1 and 2 show, so equal strings could not tell which entry was picked. This relies on
        // both functions returning references to the same stored words.
        EXPECT_EQ(&parolaCotturaCarne(carne, 3), &parolaCottura(quarta ? 4 : 3)) << carne;
        EXPECT_EQ(&parolaCotturaCarne(carne, 1), &parolaCottura(1)) << carne;
    }
    // Degree 0, from a challenge record: the name alone.
    Combinazione senza;
    senza.carne = 4;
    senza.cottura = 0;
    EXPECT_EQ(testoBiglietto1(senza), nomeCarne(4));
}

// One drink uses its own id as the frame. A pair of 27 and 28 gives 31 in either order, and a pair
// containing 29 gives 30.
TEST(TestiBiglietti, DrinkTicketTextAndPicture) {
    struct Caso {
        std::vector<int> bibite;
        int frame;
    } casi[] = {
        {{27}, 27},     {{28}, 28},     {{29}, 29},     {{27, 28}, 31}, {{28, 27}, 31},
        {{29, 27}, 30}, {{27, 29}, 30}, {{28, 29}, 30}, {{29, 28}, 30},
    };
    for (const auto& caso : casi) {
        Combinazione c;
        c.bibite = caso.bibite;
        c.nBibite = static_cast<int>(caso.bibite.size());
        EXPECT_EQ(frameBiglietto2(c), caso.frame);
        // The space after the first drink is always there, so a pair reads with two spaces before
        // the "e".
        std::string atteso = nomeBibita(caso.bibite[0]) + " ";
        if (c.nBibite == 2) atteso += " e " + nomeBibita(caso.bibite[1]);
        EXPECT_EQ(testoBiglietto2(c), atteso);
    }
}

// On side 16, one to three toppings give frame 16 plus their number, named in slot order without
// sorting. All four collapse to "loaded" and frame 16. The dessert 24 keeps its topping as a 4 in
// the last slot, but it is named by entry 5.
TEST(TestiBiglietti, SideTicketWithToppings) {
    const std::string patata = nomeContorno(16), gelato = nomeContorno(24);
    struct Caso {
        Combinazione c;
        std::string testo;
        int frame;
    } casi[] = {
        {conContorno2(13, {}), nomeContorno(13), 13},
        {conContorno2(16, {2, 0, 0, 0}), patata + " con " + nomeAggiunta(2), 17},
        {conContorno2(16, {3, 1, 0, 0}),
         patata + " con " + nomeAggiunta(3) + " e " + nomeAggiunta(1), 18},
        {conContorno2(16, {4, 1, 2, 0}),
         patata + " con " + nomeAggiunta(4) + " e " + nomeAggiunta(1) + " e " + nomeAggiunta(2),
         19},
        {conContorno2(16, {1, 2, 3, 4}), patata + " loaded", 16},
        {conContorno2(24, {0, 0, 0, 4}), gelato + " con " + nomeAggiunta(5), 20},
        {conContorno2(24, {}), gelato, 24},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo);
        EXPECT_EQ(testoBiglietto3(caso.c), caso.testo);
        EXPECT_EQ(frameBiglietto3(caso.c), caso.frame);
    }
    Combinazione due = conContorno2(16, {1, 0, 0, 0});
    due.contorno1 = 24;  // plate 1's dessert carries no topping of its own
    // nContorni is still 1 from the helper, so ticket 4 goes by contorno1 itself and not by the
    // count.
    EXPECT_EQ(testoBiglietto4(due), gelato);
    EXPECT_EQ(frameBiglietto4(due), 24);
}

TEST(TestiBiglietti, GrillMixStepTexts) {
    Combinazione c;
    c.carne = 100;
    c.tagliMix = {19, 20, 21, 4};
    c.cottureMix = {1, 3, 2, 3};
    // Parentheses matter: braces would build a two-character string from 26 and ' ' instead of 26
    // spaces.
    const std::string spazi(26, ' ');
    EXPECT_EQ(testoStepBiglietto1(c, 0), spazi + testoStepGrillMix(19) + " al sangue");
    EXPECT_EQ(testoStepBiglietto1(c, 1), spazi + testoStepGrillMix(20) + " ben cotta");
    EXPECT_EQ(testoStepBiglietto1(c, 2), spazi + testoStepGrillMix(21) + " media");
    EXPECT_EQ(testoStepBiglietto1(c, 3), spazi + testoStepGrillMix(4) + " ben cotta");
    // The last cut may be 3 or 4; only the name changes, while the degree still comes from the
    // same position in cottureMix.
    c.tagliMix[3] = 3;
    EXPECT_EQ(testoStepBiglietto1(c, 3), spazi + testoStepGrillMix(3) + " ben cotta");
    EXPECT_EQ(testoStepBiglietto1(c, 4), "") << "all four steps done";
    EXPECT_EQ(frameBiglietto1(c, true), 32);

    // Only ticket 1 of a grill-mix order follows the step, 0 to 3 giving frames 1 to 4. Any other
    // ticket, or a classic order, gets 5 whatever the step.
    for (int step = 0; step <= 3; ++step) EXPECT_EQ(frameSfondoBiglietto(1, true, step), step + 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(frameSfondoBiglietto(k, false, 2), 5);
    EXPECT_EQ(frameSfondoBiglietto(3, true, 2), 5);
}

TEST(TestiBiglietti, EveryMenuNameIsWritten) {
    for (int id = 1; id <= 9; ++id) EXPECT_NE(nomeCarne(id), "") << id;
    for (int id : ordineBibite) EXPECT_NE(nomeBibita(id), "") << id;
    for (int id : ordineContorni) EXPECT_NE(nomeContorno(id), "") << id;
    for (int n = 1; n <= 5; ++n) EXPECT_NE(nomeAggiunta(n), "") << n;
    for (int t : {19, 20, 21, 3, 4}) EXPECT_NE(testoStepGrillMix(t), "") << t;
    EXPECT_NE(titoloGrillMix(), "");
    // An id without a menu item gives an empty string rather than an error.
    EXPECT_EQ(nomeCarne(10), "");
    EXPECT_EQ(nomeContorno(17), "");
}

TEST(TestiBiglietti, SlotPositions) {
    // a = 658: elsewhere d = 60 + a/30, s = 3a/13; on an iPad d = 10 + a/30, s = 3a/11.3.
    const double a = 658;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(xBiglietto(k, 658, 0, "Nexus"), 658 - (60 + a / 30) - (k - 1) * 3 * a / 13,
                    1e-9);
        EXPECT_NEAR(xBiglietto(k, 658, 0, "iPad"), 658 - (10 + a / 30) - (k - 1) * 3 * a / 11.3,
                    1e-9);
    }
    // The third argument narrows a to 658 - 100 = 558 but leaves the starting edge at 658: 658 -
    // 60 - 18.6 = 579.4.
    EXPECT_NEAR(xBiglietto(1, 658, 100, "Nexus"), 658 - 60 - 558.0 / 30, 1e-9);
    EXPECT_NEAR(xBiglietto(2, 658, 100, "iPad"), 658 - 10 - 558.0 / 30 - 3 * 558 / 11.3, 1e-9);
}

}  // namespace
}  // namespace tizzo
