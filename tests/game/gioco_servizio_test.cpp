/*
 * Drives a whole game through touches and a simulated clock to check what the serve button does in
 * each state of the meat. A serve runs 1 ms after the release when no cut is on the grill, and
 * about a second later when a cut must first be taken off. Bun cuts, a cut still being laid and
 * the common guard hold it back. Each test builds its own world, starts a challenge of three
 * orders and reads the challenge index to learn whether the first was served.
 */
#include <gtest/gtest.h>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

// Time at which the first order has arrived and the controls answer; 10 ms earlier the serve
// button is still locked.
constexpr double kPronto = 3000;

// Three orders, so that the challenge index tells when an order was served.
std::string treOrdini() {
    return "10a120a" + recordProva(3, 2) + "a" + recordProva(5, 2) + "a" + recordProva(1, 1);
}

// Compares with 2 exactly, so it tells of the first order alone; a second serve is not expected in
// these tests.
bool servito(const Gioco& g) {
    return g.partita().indiceSfida == 2;
}

TEST(Servi, WithNoCutPickedServesAtOnce) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(treOrdini());
    m.a(kPronto);
    m.tocca("tasto4");
    EXPECT_TRUE(g.partita().bloccoCambio);
    EXPECT_FALSE(servito(g)) << "the serve runs 1 ms after the release";
    m.per(1);
    EXPECT_TRUE(servito(g));
    EXPECT_EQ(g.giudizioOrdine().colpi, 0);
}

TEST(Servi, APieceThatHasComeOffIsServedAtOnce) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(treOrdini());
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(250);
    // Touching the piece takes it off the grill, which spares the serve the one-second wait tested
    // next.
    m.tocca("carneOggetto");
    m.tocca("tasto4");
    m.per(1);
    EXPECT_TRUE(servito(g));
}

TEST(Servi, ACutOnTheGrillIsTakenOffFirstAndServedASecondLater) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(treOrdini());
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(250);
    m.tocca("tasto4");
    m.per(1);
    EXPECT_FALSE(g.oggetti().inCottura);
    EXPECT_TRUE(g.oggetti().cotturaFinita);
    EXPECT_TRUE(g.oggetti().cotturaGiusta) << "taken off at frame 250: medium, as ordered";
    EXPECT_FALSE(servito(g));
    // The 1 ms of the button and the second for taking the piece off add up: nothing is served at
    // 1000 ms, and the order goes at 1001.
    m.per(999);
    EXPECT_FALSE(servito(g));
    m.per(1);
    EXPECT_TRUE(servito(g));
}

TEST(Servi, ABunCutOnTheGrillIsRefused) {
    for (int carne : {5, 7}) {
        SCOPED_TRACE("meat " + std::to_string(carne));
        MondoGioco m;
        Gioco& g = m.avviaSfidato(treOrdini());
        m.a(kPronto);
        m.posaCarne(carne);
        m.cuociFino(100);
        m.tocca("tasto4");
        EXPECT_TRUE(g.partita().bloccoCambio);
        m.per(1);
        EXPECT_FALSE(g.partita().bloccoCambio) << "back to preparing";
        EXPECT_TRUE(g.oggetti().inCottura) << "the player must take it off";
        // Longer than the second an ordinary cut needs, so a serve merely put off would show up
        // here.
        m.per(2000);
        EXPECT_FALSE(servito(g));
        m.tocca("carneOggetto");
        m.tocca("tasto4");
        m.per(1);
        EXPECT_TRUE(servito(g));
    }
}

TEST(Servi, TheButtonDoesNothingWhileAPickedCutIsBeingLaid) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(treOrdini());
    m.a(kPronto);
    m.scegliCarne(3);
    const double scelta = m.now();
    for (double dopo : {300.0, 600.0}) {
        m.w.advanceTo(scelta + dopo);
        m.tocca("tasto4");
        // A serve would need just 1 ms, so 2 ms are enough to show that the touch was dropped and
        // not queued.
        m.per(2);
        EXPECT_FALSE(g.partita().bloccoCambio) << dopo;
        EXPECT_FALSE(servito(g)) << dopo;
    }
    m.w.advanceTo(scelta + 700);
    ASSERT_TRUE(g.oggetti().carnePosata);
    m.tocca("tasto4");
    m.per(1002);
    EXPECT_TRUE(servito(g));
}

TEST(Servi, TheButtonObeysTheCommonGuard) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(treOrdini());
    m.a(kPronto - 10);
    m.tocca("tasto4");
    m.per(5);
    EXPECT_FALSE(servito(g)) << "locked while the order arrives";
    m.a(kPronto);
    m.app->stato.inpausa = true;
    m.tocca("tasto4");
    m.per(5);
    EXPECT_FALSE(servito(g)) << "paused";
    m.app->stato.inpausa = false;
    m.tocca("fiamma");
    ASSERT_TRUE(g.partita().tendinaAperta);
    m.tocca("tasto4");
    m.per(5);
    EXPECT_FALSE(servito(g)) << "a menu is open";
    // The menu needs time to open before a choice is touched, and the chosen cut then needs time
    // to be laid, or the last press would be ignored too.
    m.per(1000);
    m.tocca("scelta1_3");
    m.per(1000);
    // Noted before the press so that clicks from the earlier touches are not counted.
    const double premuto = m.now();
    m.tocca("tasto4");
    m.per(200);
    EXPECT_GE(m.suonati("audio/click.mp3", premuto), 1) << "the press clicks";
    m.per(1000);
    EXPECT_TRUE(servito(g));
}

}  // namespace
}  // namespace tizzo
