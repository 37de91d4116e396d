/*
 * Plays whole games through the driver's autoplay command and checks the bot's planning functions
 * by themselves. For a game, a script goes through Copione to the driver, and leggi turns the
 * printed lines into a Partita whose judgements, points and final page are compared. The driver
 * lives as long as its Copione, so a later script goes on from the state the earlier one left. The
 * planning tests need no driver: they compare planOrder with plans written out by hand, and
 * measure planned drags against a real Carosello.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "bot/autoplay_drag.h"
#include "bot/autoplay_plan.h"
#include "driver/driver.h"
#include "game/stazione/carosello.h"
#include "rules/sfida_config.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// Members are destroyed in reverse order, so the driver goes before the stream it writes to and
// the folders it was given. Keep it declared last.
struct Copione {
    TempDir docs, temp;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    // A fixed seed makes a game repeatable; tests that compare games rely on it.
    explicit Copione(std::uint64_t seed) {
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        o.platform.seed = seed;
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        // Emptied first, so the result holds only what this script printed, while the driver keeps
        // its state from earlier scripts.
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
};

// What a game played by the bot printed.
struct Partita {
    // Runs in step with punti: entry i of both comes from the same served line.
    std::vector<std::string> giudizi;
    std::vector<int> punti;
    std::string finale;
    // Stays -1 when no score line was printed, so a missing line cannot pass for a score of 0.
    int punteggio = -1;
    int totale() const {
        int t = 0;
        for (int p : punti) t += p;
        return t;
    }
};

// Sorts lines by their first word. "served judgement=1 points=100" adds "1" to giudizi and 100 to
// punti. A line of no known kind fails the test, but reading goes on, so one run reports them all.
Partita leggi(const std::string& out) {
    Partita p;
    std::istringstream in(out);
    for (std::string riga; std::getline(in, riga);) {
        std::istringstream r(riga);
        std::string parola;
        r >> parola;
        if (parola == "served") {
            std::string g, pt;
            r >> g >> pt;
            // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that
            // returns void.
            EXPECT_EQ(g.rfind("judgement=", 0), 0u) << riga;
            EXPECT_EQ(pt.rfind("points=", 0), 0u) << riga;
            // The offsets are the lengths of the prefixes: 10 for "judgement=" and 7 for
            // "points=".
            p.giudizi.push_back(g.substr(10));
            p.punti.push_back(std::stoi(pt.substr(7)));
        } else if (parola == "ended") {
            r >> parola;
            // Kept with its "page=" prefix, as the tests compare it.
            p.finale = parola;
        } else if (parola.rfind("punteggio=", 0) == 0) {
            p.punteggio = std::stoi(parola.substr(10));
        } else {
            ADD_FAILURE() << "unexpected line: " << riga;
        }
    }
    return p;
}

// The script that enters a game as a logged-in player of the given level. The page swap comes just
// after 1300 ms, so after waiting 1400 the game page is on and autoplay has something to play.
std::string inizio(int livello, bool grillMix = false) {
    return "set loggato true\nset user_id 42\nset user_livello " + std::to_string(livello) + "\n" +
           (grillMix ? "set grillMix true\n" : "") + "goto gioco\nwait 1400\n";
}

TEST(Autoplay, WinsAClassicLevelOneGameWithEveryOrderPerfect) {
    Copione c(7);
    const Partita p = leggi(c.run(inizio(1) + "autoplay\nstate punteggio\n"));
    ASSERT_GE(p.giudizi.size(), 2u) << "level 1 asks for two customers";
    for (std::size_t i = 0; i < p.giudizi.size(); ++i) {
        EXPECT_EQ(p.giudizi[i], "1") << "order " << i + 1;
        EXPECT_EQ(p.punti[i], 100) << "order " << i + 1;
    }
    EXPECT_EQ(p.finale, "page=finaleok");
    // The result page adds the bonus: nine served against a target of two is the top tier.
    ASSERT_EQ(p.giudizi.size(), 9u);
    // Nine orders of 100 make 900, so the result page must show 1200.
    EXPECT_EQ(p.punteggio, p.totale() + 300);
    // The game ran its whole clock: the result page is on and its wipe is over.
    EXPECT_EQ(c.run("page\nstate clienti_serviti\n"),
              "page=finaleok\nclienti_serviti=" + std::to_string(p.giudizi.size()) + "\n");
    // The output looks like "time=123456\n": the newline is dropped here and the five characters
    // of "time=" just below.
    std::string tempo = c.run("time\n");
    tempo.pop_back();
    const double t = parseNumber(tempo.substr(5));
    // The sum is 123401 ms. It is a lower bound, so the bot may finish later but cannot cut the
    // game short.
    EXPECT_GE(t, 1301 + 120000 + 2100);
}

TEST(Autoplay, WinsAGrillMixGame) {
    Copione c(7);
    const Partita p = leggi(c.run(inizio(10, true) + "autoplay\nstate punteggio\n"));
    ASSERT_EQ(p.giudizi.size(), 1u) << "grill mix is one order";
    EXPECT_EQ(p.giudizi[0], "1");
    // A perfect dish less two points for each second it took.
    EXPECT_GT(p.punti[0], 2000 - 2 * 60);
    // Together with the bound above and the parity check below, this allows 1882 to 1998 points,
    // which is 1 to 59 whole seconds at two points each.
    EXPECT_LT(p.punti[0], 2000);
    EXPECT_EQ(p.punti[0] % 2, 0);
    // Unlike the classic game at level 1, nothing is added to the points of the order.
    EXPECT_EQ(p.punteggio, p.punti[0]);
    EXPECT_EQ(p.finale, "page=finaleok");
}

// A challenge replays fixed orders, so every kind of work comes up for sure: drags in both
// carousels, a bun cut, the full ring of side 16 on plate 2, side 24's ring with and without
// its topping, side 16 on plate 1 without toppings, side 25 that sits higher, all three taps.
TEST(Autoplay, PreparesEveryKindOfOrderOfAChallengeInFull) {
    Copione c(1);
    // The text starts with the level and the time, here 10 and 120, each closed by an "a". The
    // four orders follow, parted by "a" as well; inside an order "b" parts the fields and "c" the
    // four toppings, as in 1c2c3c4.
    const std::string ordini =
        "10a120a"
        "5b2b1b29b25b16b1c2c3c4b2b4a"
        "9b3b1b28b0b24b0c0c0c4b1b1a"
        "4b1b1b27b16b24b0c0c0c0b2b0a"
        "7b2b1b27b0b26b0c0c0c0b1b0";
    const Partita p =
        leggi(c.run("set loggato true\nset user_id 42\nset inSfida true\n"
                    "set sfidante false\nset sfida_stringa " +
                    ordini + "\ngoto gioco\nwait 1400\nautoplay\nstate punteggio\n"));
    ASSERT_GE(p.giudizi.size(), 4u) << "each of the four orders at least once";
    for (std::size_t i = 0; i < p.giudizi.size(); ++i)
        EXPECT_EQ(p.giudizi[i], "1") << "order " << i + 1;
    // A challenge score is the plain sum of the orders, with no bonus on top.
    EXPECT_EQ(p.punteggio, p.totale());
    EXPECT_EQ(p.finale, "page=finale_sfida");
}

// The two sides of a challenge: the challenger's game writes the text, the challenged
// player's game plays it to its end and leaves it as it came, so it plays again the same.
TEST(Autoplay, TheChallengedPlayerLeavesTheTextAsItCameAndCanPlayItAgain) {
    Copione sfidante(3);
    const std::string uscita = sfidante.run(
        "set loggato true\nset user_id 42\nset inSfida true\nset sfidante true\n"
        "set sfida_livello 4\nset sfida_tempo 120\ngoto gioco\nwait 1400\nautoplay\n");
    ASSERT_NE(uscita.find("ended page=finale_sfida"), std::string::npos) << uscita;
    std::string testo = sfidante.run("state sfida_stringa\n");
    // The text must open with the level and time set above, 4 and 120.
    ASSERT_EQ(testo.rfind("sfida_stringa=4a120a", 0), 0u) << testo;
    // Takes off the 14 characters of "sfida_stringa=" and the newline at the end, hence the size
    // less 15.
    testo = testo.substr(14, testo.size() - 15);
    // Stops here if the game's own reader refuses the text, before a second game is built on it.
    ASSERT_TRUE(leggiStringaSfida(testo)) << testo;

    // Another seed than the challenger's, so the two games have only the text in common.
    Copione sfidato(5);
    const std::string prepara =
        "set loggato true\nset user_id 43\nset inSfida true\n"
        "set sfidante false\nset sfida_stringa " +
        testo + "\n";
    std::vector<int> punteggi;
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        // Only the first round sets the text. The second enters the game with what the first left
        // behind, so a text changed or used up by playing would show here.
        const Partita p = leggi(sfidato.run((volta == 1 ? prepara : "") +
                                            "goto gioco\nwait 1400\nautoplay\nstate punteggio\n"));
        EXPECT_EQ(p.finale, "page=finale_sfida");
        EXPECT_FALSE(p.giudizi.empty());
        punteggi.push_back(p.punteggio);
        // Without a service the start-up's connection warning may be open; the challenge
        // alert must not be.
        const std::string dopo = sfidato.run("state sfida_stringa\nalert\n");
        // Cuts out the first line with its newline, since the output of the alert command follows
        // it.
        EXPECT_EQ(dopo.substr(0, dopo.find('\n') + 1), "sfida_stringa=" + testo + "\n");
        EXPECT_EQ(dopo.find("Sfida non disponibile"), std::string::npos) << dopo;
    }
    EXPECT_EQ(punteggi[0], punteggi[1]) << "the same orders, played the same way";
}

// The three games share a seed and level, so only the reaction time differs. A slower bot must
// still get every order right and win; it just serves fewer customers.
TEST(Autoplay, TheReactionTimeSetsThePace) {
    std::vector<std::size_t> serviti;
    for (const char* reazione : {"0", "250", "1000"}) {
        Copione c(7);
        const Partita p = leggi(c.run(inizio(1) + "autoplay " + reazione + "\nstate punteggio\n"));
        for (const auto& g : p.giudizi) EXPECT_EQ(g, "1") << "reaction " << reazione;
        EXPECT_EQ(p.finale, "page=finaleok") << "reaction " << reazione;
        serviti.push_back(p.giudizi.size());
    }
    // Strictly fewer each time: equal counts would mean the argument had no effect.
    EXPECT_GT(serviti[0], serviti[1]);
    EXPECT_GT(serviti[1], serviti[2]);
}

TEST(Autoplay, RefusesBadArgumentsAndAScreenWithoutAGame) {
    Copione c(1);
    EXPECT_THROW(c.run("autoplay\n"), DriverError) << "no game yet";
    c.run("goto gioco\nwait 1400\n");
    // In turn: not a number, below the range, above it, and one argument too many.
    for (const char* bad : {"autoplay x\n", "autoplay -1\n", "autoplay 6000\n", "autoplay 1 2\n"})
        EXPECT_THROW(c.run(bad), DriverError) << bad;
    // A game played to its end would have left this page.
    EXPECT_EQ(c.run("page\n"), "page=gioco\n") << "nothing was played";
}

// ---- The plan of an order ----

Combinazione ordine(int carne, int cottura, int bibita, int contorno1, int contorno2,
                    std::array<int, 4> aggiunte = {}) {
    Combinazione c;
    c.carne = carne;
    c.cottura = cottura;
    c.nBibite = 1;
    // One drink is set here; a test that needs two overwrites both the list and nBibite.
    c.bibite = {bibita};
    c.contorno1 = contorno1;
    c.contorno2 = contorno2;
    c.aggiunte = aggiunte;
    // A first side of 0 means that only plate 2 is used.
    c.nContorni = contorno1 == 0 ? 1 : 2;
    // Zeros are empty places: {0, 0, 0, 4} counts as one topping and {1, 3, 0, 0} as two.
    for (int a : aggiunte) c.nAggiunte += a != 0 ? 1 : 0;
    return c;
}

// An order with the plan expected for it. The plan's braces hold the meats (cut, degree, frame),
// then the sides (plate, side, whether its ring opens, bubbles to tap), then the taps.
struct CasoPiano {
    const char* nome;
    Combinazione ordine;
    OrderPlan piano;
};

// Each degree adds 150 frames, so degrees 1, 2 and 3 give 150, 300 and 450, while degree 0 gives
// 100. Drinks 27, 28 and 29 map to taps 1, 2 and 3. Side 16 shows every topping of the order, side
// 24 only topping 4: with {2, 4, 0, 0} the first gets {2, 4} and the second {4}.
TEST(AutoplayPlan, ReadsTheTicketsIntoJobs) {
    const CasoPiano casi[] = {
        {"one side on plate 2, rare",
         ordine(2, 1, 28, 0, 13),
         {{{2, 1, 150}}, {{2, 13, false, {}}}, {2}}},
        {"two sides, side 16 with toppings on plate 2",
         ordine(3, 3, 29, 22, 16, {1, 3, 0, 0}),
         {{{3, 3, 450}}, {{1, 22, false, {}}, {2, 16, true, {1, 3}}}, {3}}},
        {"side 24 with its topping, side 16 on plate 1 shows it too",
         ordine(5, 2, 27, 16, 24, {0, 0, 0, 4}),
         {{{5, 2, 300}}, {{1, 16, true, {4}}, {2, 24, true, {4}}}, {1}}},
        {"side 24 on plate 1 has only its own bubble",
         ordine(1, 2, 27, 24, 16, {2, 4, 0, 0}),
         {{{1, 2, 300}}, {{1, 24, true, {4}}, {2, 16, true, {2, 4}}}, {1}}},
        {"side 24 without its topping still opens its ring",
         ordine(9, 3, 28, 0, 24),
         {{{9, 3, 450}}, {{2, 24, true, {}}}, {2}}},
        {"an order without a degree",
         ordine(4, 0, 29, 0, 11),
         {{{4, 0, 100}}, {{2, 11, false, {}}}, {3}}},
    };
    // Compares whole plans, so a job too many or in another order fails as well; the name tells
    // which case it was.
    for (const auto& k : casi) EXPECT_EQ(planOrder(k.ordine, false), k.piano) << k.nome;
}

TEST(AutoplayPlan, GrillMixGrillsTheFourStepsInOrderAndPoursBothDrinks) {
    // The cut 100 and degree 2 given here do not reach the plan: in a grill mix the meats come
    // from tagliMix and cottureMix, paired by position.
    Combinazione c = ordine(100, 2, 27, 11, 16, {4, 1, 0, 0});
    c.nBibite = 2;
    c.bibite = {29, 27};
    c.tagliMix = {19, 20, 21, 4};
    c.cottureMix = {3, 1, 2, 3};
    const OrderPlan p = planOrder(c, true);
    const std::vector<MeatStep> pezzi = {{19, 3, 450}, {20, 1, 150}, {21, 2, 300}, {4, 3, 450}};
    EXPECT_EQ(p.meats, pezzi);
    EXPECT_EQ(p.taps, (std::vector<int>{3, 1}));
    ASSERT_EQ(p.sides.size(), 2u);
    // Bubbles keep the order of the ticket, 4 before 1, and the empty places are dropped.
    EXPECT_EQ(p.sides[1].bubbles, (std::vector<int>{4, 1}));
}

// The aimed frames lie in the middle of the windows that count.
TEST(AutoplayPlan, AimsInsideTheWindows) {
    // Degree, first and last frame of each window. For degree 1 the middle is 150, 74 frames from
    // both 76 and 224; the others give 300 and 450, the same frames the plans above hold.
    const int finestre[][3] = {{1, 76, 224}, {2, 226, 374}, {3, 376, 524}};
    for (const auto& f : finestre) {
        const int mira = aimFrameFor(f[0]);
        EXPECT_EQ(mira - f[1], f[2] - mira) << "degree " << f[0];
    }
    // Holds only for frame 110, which is 29 frames from either end.
    EXPECT_EQ(kAimGlassFrame - 81, 139 - kAimGlassFrame);
}

// ---- Dragging a carousel ----

// The carousel's own motion under the bot's drag: a moved event each frame, then the
// release, then coasting until it stands.
struct Corsa {
    double spostamento = 0;
    int frame = 0;
};

// Every frame first moves the carousel and then delivers the finger's event, so a move can act
// only from the next passo on. Swapping the two would shift the motion by a frame and no longer
// match the plan.
Corsa trascina(const DragPlan& piano) {
    Carosello c;
    Corsa r;
    double dito = 500;
    c.apri();
    c.tocco(TouchPhase::Began, dito);
    for (int i = 0; i < piano.frames; ++i) {
        r.spostamento += c.passo();
        ++r.frame;
        dito += piano.step;
        c.tocco(TouchPhase::Moved, dito);
    }
    c.tocco(TouchPhase::Ended, dito);
    // The passo that returns 0 ends the loop without being counted, which is why a plan's duration
    // is one more than the frames here.
    for (double v = c.passo(); v != 0; v = c.passo()) {
        r.spostamento += v;
        ++r.frame;
    }
    return r;
}

TEST(AutoplayDrag, PredictsHowFarTheCarouselMoves) {
    // Covers both directions, single-frame drags, and slow and fast steps.
    const DragPlan piani[] = {{1, 2}, {1, 30}, {17, -30}, {5, 30}, {12, -7}, {40, 29}, {3, -2}};
    for (const auto& p : piani) {
        SCOPED_TRACE(std::to_string(p.frames) + " x " + std::to_string(p.step));
        const Corsa r = trascina(p);
        // Equal up to rounding: travel has to follow the carousel's motion itself, as an estimate
        // would not pass.
        EXPECT_DOUBLE_EQ(r.spostamento, p.travel());
        EXPECT_EQ(r.frame + 1, p.duration()) << "the last coasting frame moves by 0";
    }
}

TEST(AutoplayDrag, PlansAQuickDragThatLandsNearTheWantedPlace) {
    const double reach = 560, tolleranza = 40;
    for (double d : {45.0, 100.0, 250.0, -250.0, 500.0, -700.0, 899.0, -928.0}) {
        SCOPED_TRACE(d);
        const DragPlan p = planDrag(d, reach, tolleranza);
        // A plan of 0 frames means no drag, which would be wrong here since even the smallest
        // distance, 45, is over the tolerance of 40.
        ASSERT_GT(p.frames, 0);
        EXPECT_LE(std::abs(p.travel() - d), tolleranza);
        // The limit is on the finger's path, not the carousel's. For 899 the carousel must travel
        // at least 859 although the finger has only 560, so the rest comes from coasting.
        EXPECT_LE(p.frames * std::abs(p.step), reach) << "the finger stays on the screen";
        EXPECT_LE(std::abs(p.step), Carosello::kVelocitaMassima);
        EXPECT_DOUBLE_EQ(trascina(p).spostamento, p.travel());
    }
    EXPECT_EQ(planDrag(30, reach, tolleranza).frames, 0) << "close enough already";
    // Too far for one drag: the farthest one, and the bot drags again.
    const DragPlan lungo = planDrag(-2000, reach, tolleranza);
    EXPECT_LT(lungo.travel(), -900);
    EXPECT_GT(lungo.travel(), -2000);
}

// Each case is the distance, the length of the loop and the expected move. On a loop of 3000, 1600
// forward becomes 1400 back. Exactly half way goes forward, so both 1500 and -1500 give 1500.
// Distances longer than the loop are brought into range too: -2300 on 2200 gives -100.
TEST(AutoplayDrag, TakesTheShorterWayRoundTheLoop) {
    const double casi[][3] = {{1600, 3000, -1400}, {-1600, 3000, 1400}, {1500, 3000, 1500},
                              {-1500, 3000, 1500}, {100, 2200, 100},    {-2300, 2200, -100},
                              {4500, 3000, 1500}};
    for (const auto& k : casi) EXPECT_DOUBLE_EQ(shortestMove(k[0], k[1]), k[2]) << k[0];
}

}  // namespace
}  // namespace tizzo
