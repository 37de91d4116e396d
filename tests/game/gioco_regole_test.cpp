/*
 * Checks the rules that judge an order, score it and choose the closing page, and the movement of
 * the carousel, mostly through tables of cases. The builders at the top turn a few numbers into an
 * ordered combination and a prepared set of objects. contaGiudizio compares the two and returns
 * hits over possible hits, and the pass mark, the points and the final page are then tested with
 * figures of their own. No game or stage runs here: values go in as arguments and the result is
 * compared at once. The carousel does keep state between calls, so the order of its touches and
 * steps matters.
 */
#include "game/regole/gioco_regole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stazione/carosello.h"

namespace tizzo {
namespace {

// A glass of `bibita` showing frame `frame` of its 180-frame pour.
BicchiereServito bicchiere(int bibita, int frame) {
    return {bibita, frame};
}

// An order with one side passes 0 as `contorno1` and its side as `contorno2`, as kSemplice does.
// The toppings are packed at the front of `aggiunte` with zeros after them, and `nAggiunte` has to
// be kept in step by hand, since nothing here counts them: {1, 3, 0, 0} goes with 2.
Combinazione ordine(int carne, int cottura, std::vector<int> bibite, int contorno1, int contorno2,
                    std::array<int, 4> aggiunte = {}, int nAggiunte = 0) {
    Combinazione c;
    c.carne = carne;
    c.cottura = cottura;
    // Read before the move below, after which the size of `bibite` can no longer be relied on.
    c.nBibite = static_cast<int>(bibite.size());
    c.bibite = std::move(bibite);
    c.contorno1 = contorno1;
    c.contorno2 = contorno2;
    c.nContorni = contorno1 == 0 ? 1 : 2;
    c.aggiunte = aggiunte;
    c.nAggiunte = nAggiunte;
    return c;
}

// What the player has ready when the order is judged. The defaults describe an empty station, so a
// table row gives the leading fields it needs and the rest stay zero or false.
struct Preparato {
    std::vector<std::pair<int, BicchiereServito>> bicchieri;  // tap (1..3), glass
    int carne = 0;
    bool posata = false;
    bool cotturaGiusta = false;
    int piatto1 = 0, piatto2 = 0;
    std::array<int, 4> aggiunte{};

    OggettiDaServire oggetti() const {
        OggettiDaServire o;
        // Taps count from 1 and slots from 0, so tap 2 fills slot 1 and a tap of 0 would fall
        // before the first slot.
        for (const auto& [tap, b] : bicchieri) o.bicchieri[tap - 1] = b;
        o.carneScelta = carne;
        o.carneSulBanco = posata;
        o.cotturaGiusta = cotturaGiusta;
        o.contornoPiatto1 = piatto1;
        o.contornoPiatto2 = piatto2;
        // A prepared topping sits in the slot of its own number, unlike in the order: toppings 1
        // and 3 are {1, 0, 3, 0} here but {1, 3, 0, 0} when ordered. Comparing slot by slot would
        // miss topping 3.
        o.aggiunteScelte = aggiunte;
        return o;
    }
};

struct CasoGiudizio {
    const char* nome;
    Combinazione ordine;
    Preparato preparato;
    int colpi, possibili;
};

// Meat 3 medium, drink 28, side 13 on plate 2 only.
const Combinazione kSemplice = ordine(3, 2, {28}, 0, 13);
// Meat 1 rare, drink 27, sides 11 (plate 1) and 16 with toppings 1 and 3 (plate 2).
const Combinazione kCompleto = ordine(1, 1, {27}, 11, 16, {1, 3, 0, 0}, 2);

// The possible hits are the drinks, the cut, its doneness, the sides and the toppings: 1 + 1 + 1 +
// 1 = 4 for kSemplice and 1 + 1 + 1 + 2 + 2 = 7 for kCompleto. Glasses beyond the ordered number
// raise the total, so three glasses for one drink make 6, while a single wrong glass leaves it at
// 4.
TEST(ControllaOrdine, CountsHitsOverPossibleHits) {
    // Doneness scores by itself once a cut is on the station, even a wrong cut, but a cut merely
    // picked scores nothing. With two sides ordered the plates are not symmetrical: side 16 alone
    // on plate 1 scores 0, yet 16 and 11 swapped score 2, and side 11 on both plates scores 2 as
    // well. A simpler matching of the sides as a set would fail these rows.
    const std::vector<CasoGiudizio> casi = {
        {"nothing prepared", kSemplice, {}, 0, 4},
        {"perfect", kSemplice, {{{2, bicchiere(28, 100)}}, 3, true, true, 0, 13}, 4, 4},
        {"glass stopped at frame 80", kSemplice, {{{2, bicchiere(28, 80)}}}, 0, 4},
        {"glass at frame 81", kSemplice, {{{2, bicchiere(28, 81)}}}, 1, 4},
        {"glass at frame 139", kSemplice, {{{2, bicchiere(28, 139)}}}, 1, 4},
        {"glass at frame 140", kSemplice, {{{2, bicchiere(28, 140)}}}, 0, 4},
        {"glass still at frame 1", kSemplice, {{{2, bicchiere(28, 1)}}}, 0, 4},
        {"glass poured to the brim", kSemplice, {{{2, bicchiere(28, 180)}}}, 0, 4},
        {"wrong drink", kSemplice, {{{1, bicchiere(27, 100)}}}, 0, 4},
        {"the right drink under another tap", kSemplice, {{{3, bicchiere(28, 100)}}}, 1, 4},
        {"three glasses, one ordered",
         kSemplice,
         {{{1, bicchiere(27, 100)}, {2, bicchiere(28, 100)}, {3, bicchiere(29, 100)}}},
         1,
         6},
        {"an extra glass adds to the possible hits",
         kSemplice,
         {{{2, bicchiere(28, 100)}, {3, bicchiere(29, 100)}}},
         1,
         5},
        {"wrong cut, right doneness", kSemplice, {{}, 2, true, true}, 1, 4},
        {"cut picked but not on the station", kSemplice, {{}, 3, false, true}, 0, 4},
        {"right cut, wrong doneness", kSemplice, {{}, 3, true, false}, 1, 4},
        {"a doneness without a piece counts nothing", kSemplice, {{}, 0, false, true}, 0, 4},
        {"one side on its plate", kSemplice, {{}, 0, false, false, 0, 13}, 1, 4},
        {"one side on the other plate", kSemplice, {{}, 0, false, false, 13, 0}, 1, 4},
        {"a wrong side alone on plate 1", kSemplice, {{}, 0, false, false, 12, 0}, 0, 4},
        {"an extra wrong side on plate 1", kSemplice, {{}, 0, false, false, 12, 13}, 1, 4},
        {"two sides in place", kCompleto, {{}, 0, false, false, 11, 16}, 2, 7},
        {"the second side missing", kCompleto, {{}, 0, false, false, 11, 0}, 1, 7},
        {"the first side missing", kCompleto, {{}, 0, false, false, 0, 16}, 1, 7},
        {"two sides swapped", kCompleto, {{}, 0, false, false, 16, 11}, 2, 7},
        {"the first side on both plates", kCompleto, {{}, 0, false, false, 11, 11}, 2, 7},
        {"the second side alone on plate 1", kCompleto, {{}, 0, false, false, 16, 0}, 0, 7},
        {"toppings as ordered", kCompleto, {{}, 0, false, false, 0, 0, {1, 0, 3, 0}}, 2, 7},
        {"toppings not ordered cost nothing",
         kCompleto,
         {{}, 0, false, false, 0, 0, {1, 2, 3, 4}},
         2,
         7},
        {"the wrong topping", kCompleto, {{}, 0, false, false, 0, 0, {0, 2, 0, 0}}, 0, 7},
        {"perfect with sides and toppings",
         kCompleto,
         {{{1, bicchiere(27, 90)}}, 1, true, true, 11, 16, {1, 0, 3, 0}},
         7,
         7},
    };
    for (const auto& c : casi) {
        // False with step 0 asks for the classic count, which reads one cut and its doneness; the
        // grill mix test below passes true and a real step.
        Giudizio g = contaGiudizio(c.ordine, c.preparato.oggetti(), false, 0);
        EXPECT_EQ(g.colpi, c.colpi) << c.nome;
        EXPECT_EQ(g.possibili, c.possibili) << c.nome;
    }
}

TEST(ControllaOrdine, GrillMixCountsStepsDegreesAndWrongCuts) {
    // Hits are the steps done plus the degrees that are right: step 4 with two right gives 4 + 2 =
    // 6. Wrong cuts take no hit away but widen the total, so two of them turn 12 into 14. Drinks
    // and sides add no hits because none are prepared.
    Combinazione c = ordine(100, 2, {27, 28}, 11, 13);
    c.tagliMix = {19, 20, 21, 3};
    c.cottureMix = {1, 2, 3, 1};
    struct Caso {
        int step;
        std::array<bool, 4> ok;
        int errati;
        int colpi, possibili;
    };
    // Drinks 2 + cuts 4 + wrong cuts + degrees 4 + sides 2.
    const std::vector<Caso> casi = {
        {0, {}, 0, 0, 12},
        {4, {true, true, true, true}, 0, 8, 12},
        {4, {true, false, true, false}, 2, 6, 14},
        {2, {false, true, false, false}, 1, 3, 13},
    };
    for (const auto& k : casi) {
        OggettiDaServire o;
        o.cottureMixOk = k.ok;
        o.tagliErrati = k.errati;
        // The meat fields of the classic game play no part.
        o.carneScelta = 100;
        o.carneSulBanco = true;
        o.cotturaGiusta = true;
        Giudizio g = contaGiudizio(c, o, true, k.step);
        EXPECT_EQ(g.colpi, k.colpi) << "step " << k.step;
        EXPECT_EQ(g.possibili, k.possibili) << "step " << k.step;
    }
}

// The windows of the three degrees over a piece's 600 frames on the grill, and what the
// pictures' alphas show at each frame.
TEST(GradoAlFrame, ThreeWindowsWithGapsBetweenThem) {
    struct Caso {
        int frame;
        int grado;
        double cotto, bruciato;
    };
    // The first alpha climbs from 0 to 1 over frames 0 to 300, the second over 300 to 600, and
    // each then holds at 1. The rows sit on both edges of each window: 76 to 224, 226 to 374 and
    // 376 to 524 have a degree, while 75, 225, 375 and 525 have none.
    const std::vector<Caso> casi = {
        {0, 0, 0, 0},
        {75, 0, 0.25, 0},
        {76, 1, 76.0 / 300, 0},
        {150, 1, 0.5, 0},
        {224, 1, 224.0 / 300, 0},
        {225, 0, 0.75, 0},
        {226, 2, 226.0 / 300, 0},
        {300, 2, 1, 0},
        {374, 2, 1, 74.0 / 300},
        {375, 0, 1, 0.25},
        {376, 3, 1, 76.0 / 300},
        {450, 3, 1, 0.5},
        {524, 3, 1, 224.0 / 300},
        {525, 0, 1, 0.75},
        {600, 0, 1, 1},
        {601, 0, 1, 1},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE("frame " + std::to_string(k.frame));
        EXPECT_EQ(gradoAlFrame(k.frame), k.grado);
        EXPECT_DOUBLE_EQ(alphaCotto(k.frame), k.cotto);
        EXPECT_DOUBLE_EQ(alphaBruciato(k.frame), k.bruciato);
        // Takes the expected alphas, so the degree read from the pictures must agree with the one
        // read from the frame, even at an edge such as 0.75.
        EXPECT_EQ(gradoCottura(k.cotto, k.bruciato), k.grado);
    }
}

TEST(Giudizio, ThresholdAndPointsAreExactFloors) {
    struct Caso {
        int colpi, possibili;
        bool sufficiente, perfetto;
        int punti100, punti2000;
    };
    // The pass mark includes 70 percent: 7/10 passes and 2/3 does not. Points round down, so 2/3
    // gives 66 of 100 and 1333 of 2000. With 0/0 the hits equal the possible hits, yet the result
    // is neither a pass nor perfect, and the points are 0 with no division by zero.
    const std::vector<Caso> casi = {
        {7, 10, true, false, 70, 1400},  {14, 20, true, false, 70, 1400},
        {6, 10, false, false, 60, 1200}, {2, 3, false, false, 66, 1333},
        {3, 4, true, false, 75, 1500},   {4, 4, true, true, 100, 2000},
        {0, 4, false, false, 0, 0},      {0, 0, false, false, 0, 0},
    };
    for (const auto& k : casi) {
        Giudizio g{k.colpi, k.possibili};
        SCOPED_TRACE(std::to_string(k.colpi) + "/" + std::to_string(k.possibili));
        EXPECT_EQ(g.sufficiente(), k.sufficiente);
        EXPECT_EQ(g.perfetto(), k.perfetto);
        EXPECT_EQ(g.punti(100), k.punti100);
        EXPECT_EQ(g.punti(2000), k.punti2000);
    }
}

TEST(PuntiGrillMix, TwoThousandTimesTheJudgementLessTwoASecondFlooredAtZero) {
    struct Caso {
        Giudizio g;
        int secondi;
        int punti;
    };
    // 8/12 is worth 1333 after rounding down, and 10 s take off 20 to leave 1313. 1/12 is worth
    // 166, less 200 for 100 s, which gives 0 instead of -34.
    const std::vector<Caso> casi = {
        {{12, 12}, 150, 1700}, {{12, 12}, 0, 2000}, {{8, 12}, 10, 1313},   {{8, 12}, 300, 733},
        {{1, 12}, 100, 0},     {{0, 12}, 0, 0},     {{12, 12}, 300, 1400},
    };
    for (const auto& k : casi)
        EXPECT_EQ(puntiGrillMix(k.g, k.secondi), k.punti)
            << k.g.colpi << "/" << k.g.possibili << " at " << k.secondi << " s";
}

TEST(PaginaFinale, ChoosesTheResultPage) {
    struct Caso {
        bool inSfida;
        int serviti, obiettivo;
        bool loggato;
        int punteggio;
        const char* pagina;
    };
    // A challenge decides the page before anything else. Otherwise the target must be reached, and
    // a logged-in player also needs a score above 0, while one who is not logged in gets the spot
    // page whatever the score, even at 0 served of 0.
    const std::vector<Caso> casi = {
        {true, 0, 2, true, 0, "finale_sfida"},    {true, 5, 2, false, 300, "finale_sfida"},
        {false, 2, 2, true, 150, "finaleok"},     {false, 3, 2, true, 150, "finaleok"},
        {false, 2, 2, true, 0, "finaleko"},       {false, 2, 2, false, 150, "finaleok_spot"},
        {false, 0, 0, false, 0, "finaleok_spot"}, {false, 0, 0, true, 0, "finaleko"},
        {false, 1, 2, true, 80, "finaleko"},      {false, 1, 2, false, 80, "finaleko"},
    };
    for (const auto& k : casi)
        EXPECT_EQ(paginaFinale(k.inSfida, k.serviti, k.obiettivo, k.loggato, k.punteggio), k.pagina)
            << k.inSfida << " " << k.serviti << "/" << k.obiettivo << " loggato " << k.loggato
            << " " << k.punteggio << " pt";
}

TEST(TestoTempo, MinutesAndSecondsOfTwoDigits) {
    EXPECT_EQ(testoTempo(120), "02:00");
    EXPECT_EQ(testoTempo(59), "00:59");
    EXPECT_EQ(testoTempo(300), "05:00");
    EXPECT_EQ(testoTempo(0), "00:00");
}

TEST(Carosello, AFlickSlowsByOneUnitAFrameAndTheDragTotalGrowsOnlyWhileDragging) {
    Carosello c;
    c.tocco(TouchPhase::Began, 100);
    c.tocco(TouchPhase::Moved, 104.5);
    EXPECT_DOUBLE_EQ(c.velocita, 4.5);
    std::vector<double> passi;
    for (int i = 0; i < 6; ++i) passi.push_back(c.passo());
    // Friction stops at zero instead of reversing the motion: 0.5 less 1 gives 0, not -0.5. These
    // halves are exact in a double, so comparing the vectors directly is sound.
    EXPECT_EQ(passi, (std::vector<double>{3.5, 2.5, 1.5, 0.5, 0, 0}));
    // The finger is still down, so the coasting steps add to the move itself: 4.5 + 8 = 12.5. That
    // distance blocks a choice until the release clears it.
    EXPECT_DOUBLE_EQ(c.trascinato, 4.5 + 3.5 + 2.5 + 1.5 + 0.5);
    EXPECT_FALSE(c.sceltaPossibile());
    c.tocco(TouchPhase::Ended, 104.5);
    EXPECT_DOUBLE_EQ(c.trascinato, 0);
    EXPECT_TRUE(c.sceltaPossibile());

    c.tocco(TouchPhase::Began, 0);
    c.tocco(TouchPhase::Moved, -80);
    EXPECT_DOUBLE_EQ(c.velocita, -30) << "limited to 30 a frame";
    c.tocco(TouchPhase::Ended, -80);
    EXPECT_DOUBLE_EQ(c.passo(), -29);
    EXPECT_DOUBLE_EQ(c.trascinato, 0) << "a coast after the release is no drag";
}

TEST(Carosello, ItemsLoopRoundAndShrinkWithDistance) {
    // Past 1300 an item goes back by the full loop of 3000, so 1301 becomes -1699, while 1300
    // itself stays. On the other side -1701 comes forward to 1299.
    EXPECT_DOUBLE_EQ(avvolgi(1301, -100, 1300, 3000), -1699);
    EXPECT_DOUBLE_EQ(avvolgi(-1701, -100, 1300, 3000), 1299);
    EXPECT_DOUBLE_EQ(avvolgi(-500, -100, 1300, 3000), -500);
    EXPECT_DOUBLE_EQ(avvolgi(1300, -100, 1300, 3000), 1300);
    EXPECT_DOUBLE_EQ(scalaPerDistanza(0), 1);
    // The scale loses 0.002 per unit of distance, 0.04 at 20, and reaches its floor of 0.7 at 150.
    EXPECT_DOUBLE_EQ(scalaPerDistanza(20), 0.96);
    EXPECT_DOUBLE_EQ(scalaPerDistanza(150), 0.7);
    EXPECT_DOUBLE_EQ(scalaPerDistanza(900), 0.7);
}

}  // namespace
}  // namespace tizzo
