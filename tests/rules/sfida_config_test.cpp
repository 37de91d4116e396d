#include "rules/sfida_config.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

Combinazione ordine(int carne, int cottura, std::vector<int> bibite, int c1, int c2,
                    std::array<int, 4> aggiunte, int nContorni, int nAggiunte) {
    Combinazione c;
    c.carne = carne;
    c.cottura = cottura;
    c.nBibite = static_cast<int>(bibite.size());
    c.bibite = std::move(bibite);
    c.contorno1 = c1;
    c.contorno2 = c2;
    c.aggiunte = aggiunte;
    c.nContorni = nContorni;
    c.nAggiunte = nAggiunte;
    return c;
}

const char* const kEsempio = "8a120a3b2b1b28b0b13b0c0c0c0b1b0a5b2b1b27b22b16b3c1c0c0b2b2";

TEST(SfidaConfig, TwoOrdersWriteTheKnownTextAndReadBack) {
    const Combinazione primo = ordine(3, 2, {28}, 0, 13, {0, 0, 0, 0}, 1, 0);
    const Combinazione secondo = ordine(5, 2, {27}, 22, 16, {3, 1, 0, 0}, 2, 2);
    std::string testo = inizioStringaSfida(8, 120);
    testo += recordSfida(primo) + "a";
    testo += recordSfida(secondo) + "a";
    chiudiStringaSfida(testo);
    EXPECT_EQ(testo, kEsempio);

    const auto cfg = leggiStringaSfida(testo);
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->livello, 8);
    EXPECT_EQ(cfg->tempo, 120);
    ASSERT_EQ(cfg->ordini.size(), 2u);
    EXPECT_EQ(cfg->ordini[0], primo);
    EXPECT_EQ(cfg->ordini[1], secondo);
}

TEST(SfidaConfig, StringaToArraySplitsAtThreeDepthsKeepingEmptyPieces) {
    const ArraySfida a = stringaToArray(kEsempio);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0], (std::vector<std::vector<std::string>>{{"8"}}));
    EXPECT_EQ(a[1], (std::vector<std::vector<std::string>>{{"120"}}));
    ASSERT_EQ(a[3].size(), 9u);
    EXPECT_EQ(a[3][3], (std::vector<std::string>{"27"}));
    EXPECT_EQ(a[3][6], (std::vector<std::string>{"3", "1", "0", "0"}));

    const ArraySfida aperto = stringaToArray("1a2ab");
    ASSERT_EQ(aperto.size(), 3u);
    EXPECT_EQ(aperto[2], (std::vector<std::vector<std::string>>{{""}, {""}}));
    EXPECT_EQ(stringaToArray("").size(), 1u);
}

TEST(SfidaConfig, ChiudiRemovesOneCharacterAndLeavesAnEmptyTextEmpty) {
    std::string t = "1a120a";
    chiudiStringaSfida(t);
    EXPECT_EQ(t, "1a120");
    std::string vuoto;
    chiudiStringaSfida(vuoto);
    EXPECT_EQ(vuoto, "");
}

TEST(SfidaConfig, TheIndexWrapsAfterTheLastRecord) {
    EXPECT_EQ(indiceSfidaSuccessivo(1, 2), 2);
    EXPECT_EQ(indiceSfidaSuccessivo(2, 2), 1);
    EXPECT_EQ(indiceSfidaSuccessivo(1, 1), 1);
    EXPECT_EQ(indiceSfidaSuccessivo(999, 1000), 1000);
    EXPECT_EQ(indiceSfidaSuccessivo(1000, 1000), 1);

    // The k-th order of the challenged game is record ((k − 1) mod N) + 1.
    const auto cfg = leggiStringaSfida(kEsempio);
    ASSERT_TRUE(cfg);
    int indice = 1;
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(configFromString(kEsempio, indice), cfg->ordini[(k - 1) % 2]) << k;
        indice = indiceSfidaSuccessivo(indice, 2);
    }
    // One record: every order is that order.
    const std::string uno = "3a240a1b1b1b29b0b11b0c0c0c0b1b0";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(configFromString(uno, i)->carne, 1);
}

TEST(SfidaConfig, PlayableEdgeRecordsAreAccepted) {
    struct Caso {
        const char* testo;
        Combinazione atteso;
    } casi[] = {
        // One side: plate 1 empty.
        {"1a120a2b3b1b27b0b12b0c0c0c0b1b0", ordine(2, 3, {27}, 0, 12, {0, 0, 0, 0}, 1, 0)},
        // Side 24 without its topping, and with it.
        {"5a180a4b1b1b29b11b24b0c0c0c0b2b0", ordine(4, 1, {29}, 11, 24, {0, 0, 0, 0}, 2, 0)},
        {"5a180a4b1b1b29b11b24b0c0c0c4b2b1", ordine(4, 1, {29}, 11, 24, {0, 0, 0, 4}, 2, 1)},
        // The last items a level unlocks.
        {"10a240a9b3b1b28b0b26b0c0c0c0b1b0", ordine(9, 3, {28}, 0, 26, {0, 0, 0, 0}, 1, 0)},
        {"7a120a7b2b1b29b25b15b0c0c0c0b2b0", ordine(7, 2, {29}, 25, 15, {0, 0, 0, 0}, 2, 0)},
        // All four toppings; 16 or 24 on plate 1 carries none.
        {"10a120a1b2b1b27b24b16b1c2c3c4b2b4", ordine(1, 2, {27}, 24, 16, {1, 2, 3, 4}, 2, 4)},
        // A duration the challenge page does not offer is still the challenger's.
        {"2a75a1b2b1b27b0b11b0c0c0c0b1b0", ordine(1, 2, {27}, 0, 11, {0, 0, 0, 0}, 1, 0)},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo);
        std::string errore = "?";
        const auto cfg = leggiStringaSfida(caso.testo, &errore);
        ASSERT_TRUE(cfg) << errore;
        EXPECT_EQ(errore, "");
        ASSERT_EQ(cfg->ordini.size(), 1u);
        EXPECT_EQ(cfg->ordini[0], caso.atteso);
    }
    EXPECT_EQ(leggiStringaSfida("2a75a1b2b1b27b0b11b0c0c0c0b1b0")->tempo, 75);
}

TEST(SfidaConfig, UnusableTextsAreRefusedWhole) {
    // Each case spoils one thing of a playable text; a good first record does not save
    // a bad second one.
    const std::string buono = "8a120a3b2b1b28b0b13b0c0c0c0b1b0";
    const char* const casi[] = {
        "",
        "8",
        "8a120",
        "8a120a",                                     // no record
        "8a120a3b2b1b28b0b13b0c0c0c0b1b0a",           // final separator kept
        "0a120a3b2b1b28b0b13b0c0c0c0b1b0",            // level 0
        "11a120a3b2b1b28b0b13b0c0c0c0b1b0",           // level 11
        "xa120a3b2b1b28b0b13b0c0c0c0b1b0",            // level not a number
        "8a0a3b2b1b28b0b13b0c0c0c0b1b0",              // no time to play
        "8a-120a3b2b1b28b0b13b0c0c0c0b1b0",           // signed
        "8a120a3b2b1b28b0b13b0c0c0c0b1",              // eight fields
        "8a120a3b2b1b28b0b13b0c0c0c0b1b0b0",          // ten fields
        "8a120a3b2b1b28b0b13b0c0c0b1b0",              // three topping slots
        "8a120a3b2b1b28b0b13b0c0c0c0c0b1b0",          // five topping slots
        "8a120a3b2b1b28b0b13b0c0c0c0b1b",             // empty field
        "8a120a3b2b1b28b0b1 3b0c0c0c0b1b0",           // blank inside a number
        "8a120a3b2b1b28b0b13b0c0c0c0b1b0x",           // stray letter
        "8a120a3b2b1b28b0b13b0c0c0c0b1b99999999999",  // too long to be a count
        "8a120a3c1b2b1b28b0b13b0c0c0c0b1b0",          // a list in a single field
        "8a120a0b2b1b28b0b13b0c0c0c0b1b0",            // meat 0
        "8a120a10b2b1b28b0b13b0c0c0c0b1b0",           // meat 10
        "8a120a19b2b1b28b0b13b0c0c0c0b1b0",           // grill-mix cut
        "8a120a100b2b1b28b0b13b0c0c0c0b1b0",          // grill-mix dish
        "8a120a3b4b1b28b0b13b0c0c0c0b1b0",            // degree 4
        "8a120a3b2b1b26b0b13b0c0c0c0b1b0",            // drink 26
        "8a120a3b2b1b30b0b13b0c0c0c0b1b0",            // drink 30
        "8a120a3b2b0bb0b13b0c0c0c0b1b0",              // no drink
        "8a120a3b2b2b28b0b13b0c0c0c0b1b0",            // two drinks counted, one listed
        "8a120a3b2b1b28c27b0b13b0c0c0c0b1b0",         // one counted, two listed
        "8a120a3b2b2b28c28b0b13b0c0c0c0b1b0",         // the same drink twice
        "8a120a3b2b1b28b0b17b0c0c0c0b1b0",            // side 17
        "8a120a3b2b1b28b10b13b0c0c0c0b2b0",           // side 10 on plate 1
        "8a120a3b2b1b28b0b27b0c0c0c0b1b0",            // a drink as a side
        "8a120a3b2b1b28b13b13b0c0c0c0b2b0",           // the same side twice
        "8a120a3b2b1b28b13b0b0c0c0c0b1b0",            // plate 2 empty
        "8a120a3b2b1b28b0b0b0c0c0c0b0b0",             // no side at all
        "8a120a3b2b1b28b0b13b0c0c0c0b2b0",            // two sides counted, one given
        "8a120a3b2b1b28b22b13b0c0c0c0b1b0",           // one counted, two given
        "8a120a3b2b1b28b22b16b5c0c0c0b2b1",           // topping 5
        "8a120a3b2b1b28b22b16b1c0c0c0b2b2",           // two toppings counted, one given
        "8a120a3b2b1b28b22b16b1c1c0c0b2b2",           // the same topping twice
        "8a120a3b2b1b28b22b16b0c2c0c0b2b1",           // toppings not from slot 1
        "8a120a3b2b1b28b22b13b1c0c0c0b2b1",           // toppings on a plain side
        "8a120a3b2b1b28b16b13b1c0c0c0b2b1",           // toppings for plate 1's 16
        "8a120a3b2b1b28b22b24b4c0c0c0b2b1",           // dessert topping in slot 1
        "8a120a3b2b1b28b22b24b0c0c0c3b2b1",           // another topping on the dessert
        "8a120a3b0b1b28b0b13b0c0c0c0b1b0",            // degree 0: never judged done
        "8a120a5b0b1b28b0b13b0c0c0c0b1b0",            // degree 0 on a bun cut
        "8a120a8b2b1b28b0b13b0c0c0c0b1b0",            // meat 8, locked at level 8
        "8a120a3b2b1b28b0b26b0c0c0c0b1b0",            // side 26, locked at level 8
        "8a120a3b2b1b28b26b13b0c0c0c0b2b0",           // side 26 on plate 1
        "1a30a9b3b1b28b0b26b0c0c0c0b1b0",             // a cut and a side locked at level 1
        "1a120a3b2b1b28b0b11b0c0c0c0b1b0",            // meat 3 at level 1
        "1a120a1b2b1b28b0b13b0c0c0c0b1b0",            // side 13 at level 1
        "4a120a1b2b1b28b11b24b0c0c0c4b2b1",           // side 24 before level 5
        "7a120a1b2b1b28b11b16b1c0c0c0b2b1",           // side 16 before level 8
    };
    ASSERT_TRUE(leggiStringaSfida(buono));
    const std::string testa = "8a120a";
    for (const std::string testo : casi) {
        std::vector<std::string> varianti{testo};
        if (testo.size() > testa.size() && testo.starts_with(testa))
            varianti.push_back(buono + "a" + testo.substr(testa.size()));
        for (const std::string& t : varianti) {
            SCOPED_TRACE(t);
            std::string errore;
            EXPECT_FALSE(leggiStringaSfida(t, &errore));
            EXPECT_NE(errore, "") << "says why";
            EXPECT_FALSE(configFromString(t, 1));
        }
    }
}

}  // namespace
}  // namespace tizzo
