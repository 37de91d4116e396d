/*
 * Checks that a pause holds the game and gives it back exactly as it was, however it is opened or
 * left. The pause button or the back key brings up the pop-up, and from there the tests continue,
 * go home or open the help. Two flags carry the state: inpausaBack goes up with the request and
 * down as soon as the player continues, while inpausa lasts until the station takes touches again.
 * The tests note counters and times at the pause and compare them after the resume.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

// The first order comes at 1000 ms and keeps the station locked for 2000, so this is the first
// moment when touches count.
constexpr double kPronto = 3000;

std::string unOrdine(int secondi = 120) {
    return "10a" + std::to_string(secondi) + "a" + recordProva(3, 2, 28);
}

void premiBack(MondoGioco& m) {
    m.loop().dispatchKey({"back", true});
    m.loop().dispatchKey({"back", false});
}

std::shared_ptr<DisplayObject> popUp(MondoGioco& m) {
    return m.trova("popUpPausa");
}

// Being visible is not enough: the help moves the pop-up to y -1000 without hiding it, and a fade
// may still be at alpha 0.
bool inVista(MondoGioco& m) {
    auto p = popUp(m);
    return p->visible && p->alpha > 0 && p->y == 0;
}

TEST(Pausa, ThePauseButtonFreezesClockIdleAndCookingWhileTweensAndPoursGoOn) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(60);
    m.tocca("spina2");
    m.per(200);
    auto vetro = g.oggetti().versamenti[1]->anim;
    const int orologio = g.partita().orologio;
    const int inattivo = g.partita().secondiInattivo;
    const int cotto = g.frameCottura();

    m.tocca("tasto2");
    // If the pause came 7300 ms after the page's start, the next tick was due at 8000, and 700 ms
    // of it must still be left on resuming.
    const double p = m.now();
    // The tick that was next due, counted from the page's start.
    const double dovuto = m.t0 + 1000 * std::ceil((p - m.t0) / 1000);
    EXPECT_TRUE(st.inpausa);
    EXPECT_TRUE(st.inpausaBack);
    auto pop = popUp(m);
    EXPECT_TRUE(pop->visible);
    // The last child is drawn on top of the others, so nothing on the page covers the pop-up.
    EXPECT_EQ(pop->parent()->children().back(), pop) << "in front of all the page";
    m.per(517);
    EXPECT_DOUBLE_EQ(pop->alpha, 1) << "faded in";

    m.w.advanceTo(p + 5000);
    EXPECT_EQ(g.partita().orologio, orologio) << "clock";
    EXPECT_EQ(g.partita().secondiInattivo, inattivo) << "idle reminders";
    EXPECT_EQ(g.frameCottura(), cotto) << "cooking";
    EXPECT_TRUE(g.oggetti().inCottura);
    EXPECT_DOUBLE_EQ(vetro->x, st.middleX + 236) << "the glass slid on under its tap";
    EXPECT_EQ(vetro->frame(), 180) << "the pour went on and the watcher stopped it at the end";
    EXPECT_TRUE(g.oggetti().versamenti[1]->fermato);
    EXPECT_FALSE(g.oggetti().versando[1]);

    m.tocca("stacco_continua");
    const double r = m.now();
    EXPECT_EQ(g.frameCottura(), cotto);
    // The rest of the tick runs from the press on continue, not from the end of the 300 ms in
    // which the station still ignores touches.
    m.w.advanceTo(r + (dovuto - p) - 1);
    EXPECT_EQ(g.partita().orologio, orologio);
    m.w.advanceTo(r + (dovuto - p));
    EXPECT_EQ(g.partita().orologio, orologio - 1) << "the tick keeps what was left of it";
    EXPECT_GT(g.frameCottura(), cotto) << "cooking goes on";
    EXPECT_GT(g.partita().secondiInattivo + 1, inattivo);
}

TEST(Pausa, APieceHeldFiveSecondsResumesAtTheFrameWhereItStopped) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(200);
    m.tocca("tasto2");
    m.per(5000);
    ASSERT_EQ(g.frameCottura(), 200);
    m.tocca("stacco_continua");
    EXPECT_EQ(g.frameCottura(), 200);
    m.frame();
    EXPECT_EQ(g.frameCottura(), 201) << "one frame later, one frame more";
    m.cuociFino(250);
    m.tocca("tasto2");
    m.per(1000);
    m.tocca("stacco_continua");
    // 400 ms are 24 frames at 60 a second, which takes the piece from 250 to 274. They also
    // outlast the 300 ms before the station takes the tap that removes it.
    m.per(400);
    m.tocca("carneOggetto");
    EXPECT_TRUE(g.oggetti().cotturaGiusta) << "taken off at frame 274: medium, as ordered";

    // A piece that has come off stays off across a pause.
    const int fuori = g.frameCottura();
    m.tocca("tasto2");
    m.per(500);
    m.tocca("stacco_continua");
    m.per(500);
    EXPECT_FALSE(g.oggetti().inCottura);
    EXPECT_EQ(g.frameCottura(), fuori);
}

TEST(Pausa, ACutPickedJustBeforeThePauseIsLaidOnlyAfterIt) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    m.a(kPronto);
    m.scegliCarne(3);
    const double scelta = m.now();
    // Of the 500 ms before the laying, 30 are left. The pause must hold them too, so the piece is
    // laid 30 ms after continue and not during the pause.
    m.w.advanceTo(scelta + 470);  // the carousel has closed; the laying is due at 500 ms
    m.tocca("tasto2");
    ASSERT_TRUE(m.app->stato.inpausa);
    m.per(3000);
    EXPECT_FALSE(g.oggetti().inCottura) << "nothing is laid, so nothing cooks, while paused";
    EXPECT_EQ(g.frameCottura(), 0);
    m.tocca("stacco_continua");
    const double r = m.now();
    m.w.advanceTo(r + 29);
    EXPECT_FALSE(g.oggetti().inCottura);
    m.w.advanceTo(r + 30);
    EXPECT_TRUE(g.oggetti().inCottura) << "laid when its 500 ms have run";
}

TEST(Pausa, TheBackKeyOpensThePopUpOnceAndThenDoesNothingMore) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto + 500);
    const int orologio = g.partita().orologio;
    premiBack(m);
    EXPECT_TRUE(st.inpausaBack);
    // The key only raises the request; the pop-up and the real pause follow one frame later.
    EXPECT_FALSE(st.inpausa) << "the watcher opens it on the next display frame";
    m.frame();
    EXPECT_TRUE(st.inpausa);
    auto pop = popUp(m);
    EXPECT_TRUE(pop->visible);
    const double aperto = m.now();

    // While it fades in: the fade is not started again.
    m.per(100);
    const double alfa = pop->alpha;
    ASSERT_GT(alfa, 0);
    premiBack(m);
    m.frame();
    EXPECT_GE(pop->alpha, alfa);
    // The fade ends 500 ms after the first opening, plus a frame. Had the second press restarted
    // it, it would still be running here.
    m.w.advanceTo(aperto + 517);
    EXPECT_DOUBLE_EQ(pop->alpha, 1);

    // Open.
    premiBack(m);
    m.per(100);
    EXPECT_TRUE(inVista(m));

    // Moved aside for the help.
    m.tocca("pop_pausa_rivedi");
    ASSERT_DOUBLE_EQ(pop->y, -1000);
    premiBack(m);
    m.per(100);
    EXPECT_DOUBLE_EQ(pop->y, -1000);
    EXPECT_TRUE(m.app->help->shown());
    EXPECT_TRUE(st.inpausa);
    EXPECT_EQ(g.partita().orologio, orologio) << "still paused";
}

TEST(Pausa, ContinueGivesTheStationBackOnly300msLater) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto);
    m.tocca("tasto2");
    m.per(600);
    m.tocca("stacco_continua");
    const double c = m.now();
    auto pop = popUp(m);
    // The pop-up goes at once, but inpausa stays up for another 300 ms.
    EXPECT_FALSE(pop->visible);
    EXPECT_EQ(pop->alpha, 0);
    EXPECT_FALSE(st.inpausaBack);
    EXPECT_TRUE(st.inpausa);
    m.w.advanceTo(c + 299);
    m.tocca("spina2");
    EXPECT_FALSE(g.oggetti().versamenti[1]) << "the station still ignores touches";
    EXPECT_TRUE(st.inpausa);
    m.w.advanceTo(c + 300);
    EXPECT_FALSE(st.inpausa);
    m.tocca("spina2");
    EXPECT_TRUE(g.oggetti().versando[1]);

    // A continue pressed while the pop-up still fades in leaves it fully hidden, so the
    // back key opens it again.
    m.per(600);
    m.tocca("tasto2");
    m.per(100);
    m.tocca("stacco_continua");
    // Longer than what was left of the fade, so an alpha of 0 shows that it was stopped and did
    // not run on behind the hidden pop-up.
    m.per(1000);
    EXPECT_EQ(pop->alpha, 0);
    EXPECT_FALSE(pop->visible);
    premiBack(m);
    m.frame();
    EXPECT_TRUE(pop->visible);
    EXPECT_TRUE(st.inpausa);
}

TEST(Pausa, ABackPressWhileResumingPausesAgainAndStaysPaused) {
    MondoGioco m;
    m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto);
    m.tocca("tasto2");
    m.per(600);
    m.tocca("stacco_continua");
    // Inside the 300 ms before the resume, when inpausa is still up from the first pause. The key
    // must open the pop-up all the same, and the resume already under way must not end the new
    // pause.
    m.per(100);
    premiBack(m);
    m.frame();
    ASSERT_TRUE(popUp(m)->visible);
    m.per(1000);
    EXPECT_TRUE(st.inpausa) << "the pending resume of the last pause does not undo this one";
}

TEST(Pausa, HomeLeavesTheGameUnjudgedWithoutAResultPage) {
    MondoGioco m;
    Gioco& g = m.avvia([](StatoGlobale& s) {
        s.loggato = true;
        s.inSfida = true;
        s.sfidante = true;
        s.sfida_livello = 3;
        s.sfida_tempo = 120;
    });
    const auto& st = m.app->stato;
    m.a(kPronto + 500);
    ASSERT_EQ(g.partita().orologio, 117);
    m.tocca("tasto2");
    m.per(600);
    m.tocca("stacco_home");
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "home");
    EXPECT_FALSE(popUp(m)->visible);
    EXPECT_FALSE(st.inpausaBack);
    // A finished game cuts the final separator; one left through home must not, so the text still
    // ends in a.
    const std::string testo = st.sfida_stringa;
    ASSERT_EQ(testo.back(), 'a');
    // One millisecond before the home page replaces the game. The game's own counters are read
    // here for the last time, and later checks use only the app's state.
    m.per(1300);
    EXPECT_EQ(g.partita().orologio, 117) << "the clock stops under the wipe";
    EXPECT_EQ(g.partita().indiceSfida, 1) << "nothing served";
    EXPECT_DOUBLE_EQ(m.w.hp->audio.volume(9), 0) << "the music faded out";
    m.per(1);
    EXPECT_EQ(m.app->pages.paginaCorrente(), "home");
    m.per(5000);
    EXPECT_EQ(m.app->pages.paginaCorrente(), "home");
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "home");
    EXPECT_EQ(st.sfida_stringa, testo) << "the challenge text keeps its final separator";
    EXPECT_EQ(st.punteggio, 0);
    EXPECT_FALSE(st.inpausa);
    EXPECT_FALSE(st.inpausaBack);
}

TEST(Pausa, TheHelpOpensOverThePausedGameAndComesBackToThePopUp) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto);
    m.tocca("tasto2");
    m.per(600);
    const int orologio = g.partita().orologio;
    m.tocca("pop_pausa_rivedi");
    auto pop = popUp(m);
    EXPECT_DOUBLE_EQ(pop->y, -1000);
    ASSERT_TRUE(m.app->help->shown());
    EXPECT_EQ(st.tipoHelp, 1);
    m.per(4000);
    EXPECT_TRUE(st.inpausa);
    EXPECT_EQ(g.partita().orologio, orologio);

    m.tocca("tastoAvantiHelp");
    EXPECT_FALSE(m.app->help->shown());
    EXPECT_DOUBLE_EQ(pop->y, 0);
    EXPECT_TRUE(inVista(m));
    EXPECT_TRUE(st.inpausa) << "back in the pause, not in the game";
    m.per(1000);
    EXPECT_EQ(g.partita().orologio, orologio);
    m.tocca("stacco_continua");
    // The pause came at 3000, right after a tick, so a full second was left: the next tick falls
    // 1000 ms after continue, and 1300 ms contain just that one.
    m.per(1300);
    EXPECT_FALSE(st.inpausa);
    EXPECT_EQ(g.partita().orologio, orologio - 1);
}

TEST(Pausa, ThePageGoingWhilePausedLeavesNoPauseNoHelpAndTheOldHook) {
    MondoGioco m;
    int chiamate = 0;
    // Stands for a hook set by someone else before the game. The game's help needs its own way
    // back to the pop-up, so the page must restore this one when it goes.
    m.app->fc_fine_help_avanti = [&chiamate] { ++chiamate; };
    m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    m.a(kPronto);
    m.tocca("tasto2");
    m.per(600);
    m.tocca("pop_pausa_rivedi");
    ASSERT_TRUE(m.app->help->shown());
    // A contest starting, say, takes every page home.
    m.w.goTo("home");
    m.per(1301);
    ASSERT_EQ(m.app->pages.paginaCorrente(), "home");
    EXPECT_FALSE(st.inpausa);
    EXPECT_FALSE(st.inpausaBack);
    EXPECT_FALSE(m.app->help->shown());
    // Only the difference is checked, because the hook may already have been called by then.
    const int prima = chiamate;
    m.app->fc_fine_help_avanti();
    EXPECT_EQ(chiamate, prima + 1) << "the hook from before the game is back";
}

TEST(Pausa, TheBackKeyAfterTheEndOpensNothingAndLeavesNoFlag) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine(5));
    const auto& st = m.app->stato;
    m.a(5000);
    ASSERT_TRUE(g.finita());
    // The game is over, but its page stays up until the change 1301 ms after the end. A key
    // pressed in this gap must not leave a flag behind for the result page.
    m.per(500);
    premiBack(m);
    m.frame();
    EXPECT_FALSE(popUp(m)->visible);
    EXPECT_FALSE(st.inpausa);
    EXPECT_FALSE(st.inpausaBack);
    m.per(1000);
    EXPECT_EQ(m.app->pages.paginaCorrente(), "finale_sfida");
    EXPECT_FALSE(st.inpausa);
    EXPECT_FALSE(st.inpausaBack);
}

TEST(Pausa, ThePauseButtonObeysTheBottomBarGuard) {
    MondoGioco m;
    m.avviaSfidato(unOrdine());
    const auto& st = m.app->stato;
    // The station unlocks only at 3000, so the button must do nothing yet; an open menu blocks it
    // in the same way.
    m.a(2500);
    m.tocca("tasto2");
    EXPECT_FALSE(st.inpausa) << "the order is arriving";
    m.a(kPronto);
    m.tocca("fiamma");
    m.tocca("tasto2");
    EXPECT_FALSE(st.inpausa) << "a menu is open";
    EXPECT_FALSE(popUp(m)->visible);
}

}  // namespace
}  // namespace tizzo
