/*
 * Leaves the game page at awkward moments and checks that nothing of the game outlives it. Each of
 * these tests counts the timers and frame listeners before the game starts, goes back to the home
 * page, then lets five more seconds pass and compares the counts, the sounds and the stage. The
 * last test starts a second game in the same world to see that no state of the first carries over.
 */
#include <gtest/gtest.h>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

// Counts taken before the game starts; taken later they would include the game's own timers and
// hide a leak.
struct Base {
    std::size_t timer, ascoltatori;
};

Base base(MondoGioco& m) {
    return {m.loop().pendingTimers(), m.loop().frameListeners()};
}

// Leaves the game for home and waits until the wipe and every fade are over.
void esci(MondoGioco& m) {
    // The game lives on until the wipe ends, so gioco() becomes null only after this wait. A
    // failed ASSERT here ends this helper but not the test that called it.
    m.w.goTo("home");
    m.per(1301);
    ASSERT_EQ(m.app->pages.paginaCorrente(), "home");
    ASSERT_EQ(m.pagina->gioco(), nullptr);
}

void nienteResta(MondoGioco& m, const Base& prima) {
    const double via = m.now();
    // Time for a forgotten timer to fire or a late sound to start. Sounds from before `via` are
    // legitimate, hence the comparison of times below.
    m.per(5000);
    EXPECT_EQ(m.loop().pendingTimers(), prima.timer) << "a timer of the game is left";
    // The home page keeps one per-frame listener of its own (the text field check).
    EXPECT_EQ(m.loop().frameListeners(), prima.ascoltatori + 1) << "a per-frame listener is left";
    for (int canale : {2, 3, 9}) EXPECT_FALSE(m.w.hp->audio.isPlaying(canale)) << canale;
    for (const auto& p : m.w.hp->audio.played())
        EXPECT_LT(p.time, via) << p.path << " played after the tear-down";
    EXPECT_FALSE(m.stage().find("sfondoGioco"));
    EXPECT_FALSE(m.stage().find("carneOggetto"));
}

TEST(Smontaggio, LeavingWhileAPieceCooksLeavesNothingRunning) {
    MondoGioco m;
    const Base prima = base(m);
    Gioco& g = m.avviaSfidato("10a120a" + recordProva(3, 2));
    m.a(3000);
    m.posaCarne(3);
    m.cuociFino(100);
    m.tocca("fiamma");  // the grill zone is off: nothing happens
    esci(m);
    (void)g;
    nienteResta(m, prima);
}

TEST(Smontaggio, LeavingWhileTheSizzleIsStillToComeDropsIt) {
    MondoGioco m;
    const Base prima = base(m);
    Gioco& g = m.avviaSfidato("10a120a" + recordProva(3, 2));
    m.a(3000);
    m.tocca("fiamma");
    m.per(1000);
    m.w.goTo("home");
    // The piece is chosen while the wipe is already running, which is why esci is not used: 700 +
    // 550 + 51 ms make up the same 1301.
    m.per(700);
    m.tocca("scelta1_3");
    m.per(550);
    ASSERT_TRUE(g.oggetti().inCottura) << "laid 50 ms before the tear-down";
    m.per(51);
    ASSERT_EQ(m.app->pages.paginaCorrente(), "home");
    nienteResta(m, prima);
}

TEST(Smontaggio, LeavingDuringTheFinalFlashesStopsThem) {
    MondoGioco m;
    const Base prima = base(m);
    m.avvia();
    m.a(116500);
    esci(m);
    nienteResta(m, prima);
    // Counted after the five seconds of nienteResta, in which a surviving flash would have raised
    // the number.
    EXPECT_EQ(m.suonati("audio/alert_clink.mp3"), 1) << "only the flash before the page went";
}

TEST(Smontaggio, LeavingAfterAServeDropsTheNextOrderAndTheStarBurst) {
    MondoGioco m;
    const Base prima = base(m);
    m.avviaSfidato("10a120a" + recordProva(3, 2));
    m.a(3000);
    m.tocca("tasto4");
    // With no cut picked the serve runs after 1 ms, so by now it is done and what follows it is
    // still pending.
    m.per(100);
    esci(m);
    nienteResta(m, prima);
}

TEST(Smontaggio, TheNextGameStartsAfresh) {
    MondoGioco m;
    Gioco& primo = m.avvia([](StatoGlobale& s) { s.loggato = true; });
    m.a(3000);
    m.posaCarne(1);
    // A score other than 0, so that the check on the second game proves a reset.
    m.app->stato.punteggio = 80;
    esci(m);
    (void)primo;
    Gioco& secondo = m.avvia();
    EXPECT_EQ(secondo.partita().orologio, 120);
    EXPECT_EQ(secondo.oggetti().carneScelta, 0);
    EXPECT_FALSE(secondo.oggetti().inCottura);
    EXPECT_EQ(m.app->stato.punteggio, 0);
    EXPECT_EQ(m.stage().find("carneOggetto"), nullptr);
    // A lookup by name would be content with one background, so the siblings are counted to catch
    // a second left by the first game.
    std::size_t sfondi = 0;
    for (auto& o : m.trova("sfondoGioco")->parent()->children())
        if (o->name == "sfondoGioco") ++sfondi;
    EXPECT_EQ(sfondi, 1u);
}

}  // namespace
}  // namespace tizzo
