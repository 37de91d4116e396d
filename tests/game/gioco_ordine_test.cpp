/*
 * Checks how orders arrive, are served and follow one another, what the banner and counter panel
 * show, and how a challenge text is written, replayed or refused. Each test sets the app state
 * before the game page is built, then moves the virtual clock to chosen moments and reads the
 * game's state and named objects. The times form a chain: the first order comes at 1000 ms, the
 * station unlocks 2000 ms later, and a tap on tasto4 brings the next order after 2001 ms. Where a
 * check follows a slide, 17 ms or so are added for the last display frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gioco_mondo.h"
#include "rules/sfida_config.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

// Gives the picture paths of a group's direct children in order and skips nested groups, so a
// counter inside a banner would not mix its digits in. The argument must be a group.
std::vector<std::string> figure(const std::shared_ptr<DisplayObject>& gruppo) {
    std::vector<std::string> v;
    for (auto& c : std::static_pointer_cast<Group>(gruppo)->children())
        if (c->kind() == ObjectKind::Image) v.push_back(std::static_pointer_cast<Image>(c)->path());
    return v;
}

std::string cifra(const char* codice) {
    return std::string("image/numeri/tipo3/numero_") + codice + ".png";
}

// First order: sides 11 and 13; second: the dessert 22 alone.
const std::string kDueOrdini =
    "10a120a" + recordProva(3, 2, 28, 11, 13) + "a" + recordProva(4, 1, 27, 0, 22);

// The challenged game takes its orders from the text, so the outcome is known: the first record
// expands to 3b2b1b28b11b13b0c0c0c0b2b0, meat 3 with a side dish on each plate, which makes both
// plates slide in.
TEST(EntraOrdine, TheOrderSlidesInPieceByPieceAndUnlocksTheStationAfterTwoSeconds) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(kDueOrdini);
    const double mx = m.app->stato.middleX;
    m.a(999);
    EXPECT_TRUE(g.partita().primoOrdine);
    m.a(1000);
    EXPECT_FALSE(g.partita().primoOrdine);
    EXPECT_EQ(g.combinazione().carne, 3);
    EXPECT_EQ(m.suonati("audio/Fu.mp3", m.t0 + 1000), 1);
    // Each slides for 500 ms after 1000 ms for the order plus its own delay.
    struct Arrivo {
        double fine;
        std::vector<std::pair<const char*, double>> oggetti;
    };
    // The order comes at 1000 ms, so 2500 is 1000 + 1000 + 500 with no delay of its own, and 2800
    // includes a delay of 300. Keep the groups in order of time, because the loop below steps the
    // clock forward through them.
    const Arrivo arrivi[] = {
        {2500, {{"ordine_biglietto1", 0}}},
        {2550, {{"ordine_biglietto2", 0}}},
        {2600, {{"ordine_biglietto3", 0}}},
        {2650, {{"ordine_biglietto4", 0}, {"tagliere", mx + 15}}},
        {2800, {{"piatto_contortno1", mx + 300}, {"piatto_contortno2", mx + 300}}},
    };
    m.a(1999);
    for (const auto& a : arrivi)
        for (const auto& [nome, x] : a.oggetti)
            EXPECT_GE(std::abs(m.trova(nome)->x - x), 500) << nome << " waits";
    // Brackets each arrival: 5 ms early the object is not there yet, and 17 ms late, just over one
    // frame of 16.7 ms, it must rest exactly on its place.
    for (const auto& a : arrivi) {
        m.a(a.fine - 5);
        for (const auto& [nome, x] : a.oggetti) EXPECT_NE(m.trova(nome)->x, x) << nome;
        m.a(a.fine + 17);
        for (const auto& [nome, x] : a.oggetti) EXPECT_DOUBLE_EQ(m.trova(nome)->x, x) << nome;
    }
    m.a(2000);
    EXPECT_EQ(m.suonati("audio/FuHigh.mp3", m.t0 + 2000), 1);
    m.a(2999);
    EXPECT_TRUE(g.partita().bloccoCambio);
    m.a(3000);
    EXPECT_FALSE(g.partita().bloccoCambio);
    EXPECT_DOUBLE_EQ(m.trova("nessun_contorno")->x, -1000) << "this order has side dishes";
}

TEST(EntraOrdine, AnOrderWithoutSideDishesShowsTheSignAndLeavesPlate1Away) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(kDueOrdini);
    m.a(3000);
    m.tocca("tasto4");
    // The tap takes effect 1 ms later, and the times below are counted from that moment.
    const double servito = m.now() + 1;
    m.w.advanceTo(servito + 2000);
    EXPECT_EQ(g.combinazione().contorno2, 22);
    const double mx = m.app->stato.middleX;
    // Late enough for the sign to have finished its slide, 517 being 500 ms plus a frame. Plate 1
    // and ticket 4 must still be parked off screen, at 2000 and -1000.
    m.w.advanceTo(servito + 2000 + 1150 + 517);
    EXPECT_DOUBLE_EQ(m.trova("nessun_contorno")->x, mx - 140);
    EXPECT_DOUBLE_EQ(m.trova("nessun_contorno")->y, m.app->stato.middleY - 65);
    EXPECT_DOUBLE_EQ(m.trova("piatto_contortno1")->x, 2000) << "no side for plate 1";
    EXPECT_DOUBLE_EQ(m.trova("ordine_biglietto4")->x, -1000);
    m.w.advanceTo(servito + 2000 + 3000 + 517);
    EXPECT_DOUBLE_EQ(m.trova("piatto_contortno2")->x, mx + 300);
    EXPECT_DOUBLE_EQ(m.trova("nessun_contorno")->x, -1000);
}

// On this model the shift depends on the order: the first has two sides and leaves the tickets at
// 0, the second has contorno1 at 0 and moves them to -50.
TEST(EntraOrdine, AnIpadShiftsTheTicketsOfAOneSideOrder) {
    MondoGioco m(1, "iPad");
    Gioco& g = m.avviaSfidato(kDueOrdini);
    m.a(3000);
    EXPECT_DOUBLE_EQ(m.trova("ordine_biglietto1")->x, 0) << "two sides: no shift";
    m.tocca("tasto4");
    // 1 ms to serve, 2000 until the next order, and 2000 for its tickets, the third of which rests
    // about 1600 ms after the order.
    m.per(1 + 2000 + 2000);
    ASSERT_EQ(g.combinazione().contorno1, 0);
    for (const char* n : {"ordine_biglietto1", "ordine_biglietto2", "ordine_biglietto3"})
        EXPECT_DOUBLE_EQ(m.trova(n)->x, -50) << n;
}

TEST(EntraOrdine, ServingClearsTheStationAndBringsTheNextOrderTwoSecondsLater) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(kDueOrdini);
    m.a(3000);
    m.posaCarne(3);
    m.cuociFino(250);
    m.tocca("carneOggetto");
    auto pezzo = g.oggetti().carneOggetto;
    m.per(700);
    m.tocca("tasto4");
    const double s = m.now() + 1;
    m.w.advanceTo(s);
    // The index moves on at the serving, while the combination keeps the served order until the
    // next one arrives 2000 ms later.
    EXPECT_EQ(g.partita().indiceSfida, 2);
    EXPECT_TRUE(g.partita().bloccoCambio);
    // The pieces leave in turn: 520 covers a 500 ms slide and a frame for those that go at once,
    // 820 the same for those that start up to 300 ms later.
    m.w.advanceTo(s + 520);
    EXPECT_DOUBLE_EQ(m.trova("piatto_contortno1")->x, 2000);
    EXPECT_DOUBLE_EQ(m.trova("ordine_biglietto4")->x, -1000);
    EXPECT_NE(m.trova("ordine_biglietto1")->x, -1000) << "ticket 1 leaves 150 ms later";
    m.w.advanceTo(s + 820);
    for (const char* n : {"ordine_biglietto1", "ordine_biglietto2", "ordine_biglietto3"})
        EXPECT_DOUBLE_EQ(m.trova(n)->x, -1000) << n;
    EXPECT_DOUBLE_EQ(m.trova("tagliere")->x, 2000);
    EXPECT_FALSE(pezzo->parent()) << "the meat leaves with the station";
    m.w.advanceTo(s + 1999);
    EXPECT_EQ(g.combinazione().carne, 3);
    m.w.advanceTo(s + 2000);
    EXPECT_EQ(g.combinazione().carne, 4);
    EXPECT_EQ(g.oggetti().carneScelta, 0) << "the prepared order starts empty";
    EXPECT_FALSE(g.oggetti().cotturaFinita);
    EXPECT_TRUE(g.partita().bloccoCambio);
    m.w.advanceTo(s + 4000);
    EXPECT_FALSE(g.partita().bloccoCambio);
    m.tocca("fiamma");
    EXPECT_TRUE(g.partita().tendinaAperta) << "the grill is back for the new order";
}

TEST(AnimIntro, TheBannerShowsCounterAndLevelAndSlidesAcross) {
    struct Caso {
        const char* nome;
        bool loggato, grillMix, sfida;
        double xFigura;
        std::vector<std::string> figure;
        double arrivo;
    };
    // The table needs middleX before an app exists, so it is written out here and checked against
    // the app's own value in each round.
    const double mx = 658;
    // Level 3 appears as picture 0003. Without a login there is no level picture and the figure
    // sits 100 further left; grill mix shows picture 0011 although the level is 3 there too.
    const std::vector<Caso> casi = {
        {"logged in",
         true,
         false,
         false,
         0,
         {"image/gioco/gioco_puntone.png", "image/gioco/gioco_livello0003.png"},
         mx + 100},
        {"not logged in", false, false, false, -100, {"image/gioco/gioco_puntone.png"}, mx + 100},
        {"grill mix",
         true,
         true,
         false,
         0,
         {"image/gioco/gioco_puntone.png", "image/gioco/gioco_livello0011.png"},
         mx + 200},
        {"challenge", true, false, true, 0, {"image/gioco/prossimo_ordine.png"}, mx},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        MondoGioco m;
        Gioco& g =
            c.sfida ? m.avviaSfidato("3a120a" + recordProva(1, 1)) : m.avvia([&](StatoGlobale& s) {
                s.loggato = c.loggato;
                s.user_livello = 3;
                s.grillMix = c.grillMix;
            });
        ASSERT_DOUBLE_EQ(m.app->stato.middleX, mx);
        m.a(1000);
        auto banner = m.trova("bannerOrdine");
        EXPECT_DOUBLE_EQ(banner->x, 1800);
        EXPECT_DOUBLE_EQ(banner->y, 410);
        EXPECT_EQ(figure(banner), c.figure);
        EXPECT_DOUBLE_EQ(m.trova("bannerFigura")->x, c.xFigura);
        // Uses find and not trova, because trova reports a missing object as a failure and in a
        // challenge the counter has to be missing.
        auto contatore = m.stage().find("bannerContatore");
        if (c.sfida) {
            EXPECT_FALSE(contatore);
        } else {
            ASSERT_TRUE(contatore);
            EXPECT_EQ(contatore->visible, !c.grillMix);
            EXPECT_DOUBLE_EQ(contatore->x, c.loggato ? 140 : 60);
            EXPECT_DOUBLE_EQ(contatore->xScale, 1.5);
            EXPECT_EQ(figure(contatore).front(), cifra("0001"));
            EXPECT_EQ(figure(contatore)[1], cifra("0011"));
            // Three zeros in front make a valid code for a one-digit target only: 3 becomes
            // "0003".
            const auto obiettivo = "000" + std::to_string(g.partita().clientiObiettivo);
            EXPECT_EQ(figure(contatore)[2], cifra(obiettivo.c_str()));
        }
        m.a(1517);
        EXPECT_DOUBLE_EQ(banner->x, c.arrivo);
        m.a(2000);
        EXPECT_DOUBLE_EQ(banner->x, c.arrivo) << "stays a moment";
        // The banner is still on its way out to the left at 2500; by 2517 it has been put back at
        // its starting place.
        m.a(2500);
        EXPECT_GT(banner->x, -400);
        m.a(2517);
        EXPECT_DOUBLE_EQ(banner->x, 1800) << "parked again";
    }
}

TEST(AggiornaOrdineText, ThePanelCountsCustomersOrShowsTheChallengeScore) {
    {
        MondoGioco m;
        m.avvia([](StatoGlobale& s) {
            s.loggato = true;
            s.user_livello = 4;
        });
        auto c = m.trova("contatoreOrdine");
        // Customer 1 of 3: the current number, then picture 0011, then the target.
        EXPECT_EQ(figure(c),
                  (std::vector<std::string>{cifra("0001"), cifra("0011"), cifra("0003")}));
        EXPECT_DOUBLE_EQ(c->x, m.app->stato.middleX - 95);
        EXPECT_DOUBLE_EQ(c->y, 590);
        EXPECT_DOUBLE_EQ(c->xScale, 0.6);
        EXPECT_TRUE(c->visible);
        EXPECT_TRUE(m.trova("puntone_piccolo")->visible);
        EXPECT_DOUBLE_EQ(m.trova("puntone_piccolo")->xScale, 0.2);
    }
    {
        MondoGioco m;
        m.avviaSfidato("3a120a" + recordProva(1, 1));
        auto c = m.trova("contatoreOrdine");
        // The score starts at 0 and is followed by pictures 0014 to 0016; the panel sits 40
        // further left than the customer count.
        EXPECT_EQ(figure(c), (std::vector<std::string>{cifra("0000"), cifra("0014"), cifra("0015"),
                                                       cifra("0016")}));
        EXPECT_DOUBLE_EQ(c->x, m.app->stato.middleX - 135);
        EXPECT_FALSE(m.trova("puntone_piccolo")->visible);
    }
    {
        MondoGioco m;
        m.avvia([](StatoGlobale& s) { s.grillMix = true; });
        EXPECT_FALSE(m.trova("contatoreOrdine")->visible);
    }
}

// The state is filled with leftovers of an earlier game, such as 500 points and 4 customers
// served, to show that building the page clears them.
TEST(Partenza, SetsTheStateForEachMode) {
    {
        MondoGioco m;
        Gioco& g = m.avvia([](StatoGlobale& s) {
            s.loggato = false;
            s.user_livello = 9;
            s.punteggio = 500;
            s.clienti_serviti = 4;
        });
        const auto& st = m.app->stato;
        EXPECT_EQ(st.paginaAperta, "gioco");
        EXPECT_EQ(st.user_livello, 5) << "a player not logged in plays level 5";
        EXPECT_EQ(st.livello, 5);
        EXPECT_EQ(st.clienti_livello, 3);
        EXPECT_EQ(g.partita().clientiObiettivo, 3);
        EXPECT_EQ(st.punteggio, 0);
        EXPECT_EQ(st.clienti_serviti, 0);
        EXPECT_EQ(g.modo(), ModoGioco::Classico);
    }
    {
        MondoGioco m;
        Gioco& g = m.avvia([](StatoGlobale& s) {
            s.loggato = true;
            s.user_livello = 9;
            s.grillMix = true;
            s.stepCotturaGrillMix = 3;
        });
        EXPECT_EQ(m.app->stato.livello, 9);
        EXPECT_EQ(m.app->stato.clienti_livello, 1);
        EXPECT_EQ(m.app->stato.stepCotturaGrillMix, 0);
        EXPECT_EQ(g.parametri().carni.size(), 12u);
        EXPECT_EQ(std::static_pointer_cast<Image>(m.trova("tagliere"))->path(),
                  "image/gioco/grillmix/gioco_grillmix_tavoletta.png");
    }
}

// The text grows during play: the page opens it with level and time, "8a180a", and each order
// shown adds its record and a closing a. The level is sfida_livello, 8, not the player's own 2.
TEST(Sfida, TheChallengerRecordsEveryOrderShown) {
    MondoGioco m;
    Gioco& g = m.avvia([](StatoGlobale& s) {
        s.loggato = true;
        s.inSfida = true;
        s.sfidante = true;
        s.sfida_livello = 8;
        s.sfida_tempo = 180;
        s.user_livello = 2;
    });
    auto& st = m.app->stato;
    EXPECT_EQ(g.modo(), ModoGioco::Sfidante);
    EXPECT_EQ(st.livello, 8);
    EXPECT_EQ(st.clienti_livello, 4);
    EXPECT_EQ(g.partita().orologio, 180);
    EXPECT_EQ(g.partita().nRecordSfida, 1000);
    EXPECT_EQ(st.sfida_stringa, "8a180a");
    m.a(1000);
    const std::string primo = recordSfida(g.combinazione());
    EXPECT_EQ(st.sfida_stringa, "8a180a" + primo + "a");
    m.a(3000);
    m.tocca("tasto4");
    m.per(2001);
    const std::string secondo = recordSfida(g.combinazione());
    EXPECT_EQ(st.sfida_stringa, "8a180a" + primo + "a" + secondo + "a");
    m.a(180000);
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "finale_sfida");
    EXPECT_EQ(st.sfida_stringa, "8a180a" + primo + "a" + secondo) << "the final a goes, once";
    // Looks again 1200 ms after the end, while the page is changing: cutting a second character
    // would damage the last record.
    m.a(181200);
    EXPECT_EQ(st.sfida_stringa, "8a180a" + primo + "a" + secondo);
}

TEST(Sfida, TheChallengedPlayerReplaysTheRecordsInTurn) {
    const std::string testo = "3a120a" + recordProva(2, 3) + "a" + recordProva(1, 1, 29);
    MondoGioco m;
    Gioco& g = m.avvia([&](StatoGlobale& s) {
        // These two disagree with the text, 240 and 9 against 120 and 3, so the checks show which
        // source the game follows.
        s.loggato = true;
        s.inSfida = true;
        s.sfidante = false;
        s.sfida_tempo = 240;
        s.sfida_livello = 9;
        s.sfida_stringa = testo;
    });
    EXPECT_EQ(g.modo(), ModoGioco::Sfidato);
    EXPECT_EQ(m.app->stato.livello, 3);
    EXPECT_EQ(g.partita().orologio, 120) << "the text's duration, whatever sfida_tempo says";
    EXPECT_EQ(g.partita().nRecordSfida, 2);
    const auto config = leggiStringaSfida(testo);
    ASSERT_TRUE(config);
    std::vector<int> carni;
    m.a(1000);
    // Three orders from two records: k % 2 gives 0, 1, 0, so after the last record the replay
    // starts again from the first.
    for (int k = 0; k < 3; ++k) {
        carni.push_back(g.combinazione().carne);
        EXPECT_EQ(g.combinazione(), config->ordini[static_cast<std::size_t>(k % 2)]);
        // A round lasts 4001 ms: 1 to serve, 2000 to the next order and 2000 until the station
        // unlocks. The taps fall at 3000, 7001 and 11002.
        m.a(3000 + k * 4001.0);
        m.tocca("tasto4");
        m.per(2001);
    }
    EXPECT_EQ(carni, (std::vector<int>{2, 1, 2}));
    m.a(120000);
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "finale_sfida");
}

TEST(Sfida, TheChallengedTextIsLeftAsItCameAndPlaysAgain) {
    const std::string testo = "3a120a" + recordProva(2, 3) + "a" + recordProva(1, 1, 29);
    MondoGioco m;
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        // The page is built anew each time, so the reference must be taken again, and the times
        // count from the new page.
        Gioco& g = m.avviaSfidato(testo);
        ASSERT_FALSE(g.rifiutata());
        m.a(1000);
        EXPECT_EQ(g.combinazione().carne, 2);
        m.a(120000);
        ASSERT_TRUE(g.finita());
        EXPECT_EQ(m.app->pages.paginaRichiesta(), "finale_sfida");
        EXPECT_EQ(m.app->stato.sfida_stringa, testo);
        m.per(2200);
    }
}

// The challenger's game writes only texts the reader takes back: a level of 1–10 and a
// time the challenge page offers.
TEST(Sfida, TheChallengerGameStartsOnlyOnChoicesTheTextCanCarry) {
    // The rows try both ends of the level range: 1 and 10 start, 0 and 11 do not. Of the times,
    // 120, 180 and 240 start, while 90 and 3600 are refused although they are positive.
    struct Caso {
        int livello, tempo;
        bool parte;
    } casi[] = {
        {1, 120, true},   {10, 240, true}, {5, 180, true}, {0, 120, false}, {11, 120, false},
        {-3, 120, false}, {5, 0, false},   {5, 1, false},  {5, 90, false},  {5, 3600, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::to_string(c.livello) + " " + std::to_string(c.tempo));
        MondoGioco m;
        Gioco& g = m.avvia([&](StatoGlobale& s) {
            s.loggato = true;
            s.inSfida = true;
            s.sfidante = true;
            s.sfida_livello = c.livello;
            s.sfida_tempo = c.tempo;
            // A marker: a game that starts replaces it with its own opening, and a refused one
            // must leave it alone.
            s.sfida_stringa = "vecchia";
        });
        EXPECT_EQ(g.rifiutata(), !c.parte);
        const auto* alert = m.w.hp->alerts.titled("Sfida non disponibile");
        if (c.parte) {
            EXPECT_FALSE(alert);
            EXPECT_EQ(m.app->stato.sfida_stringa, inizioStringaSfida(c.livello, c.tempo));
            continue;
        }
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Sfida non disponibile");
        EXPECT_EQ(m.app->stato.sfida_stringa, "vecchia") << "nothing written";
        m.per(5000);
        EXPECT_TRUE(g.partita().primoOrdine) << "no order";
        m.esegui([&] { m.w.hp->alerts.press("Sfida non disponibile", 1); });
        EXPECT_EQ(m.app->pages.paginaRichiesta(), "home");
    }
}

// The texts fail in different ways: a header without records, nothing at all, letters in place of
// a record, a record that stops after its drink, and a full-length record with meat 9 at level 1.
TEST(Sfida, ATextThatCannotBePlayedIsRefusedWithAnAlert) {
    for (const char* testo :
         {"3a120a", "", "3a120axyz", "3a120a1b2b1b28", "1a30a9b3b1b28b0b26b0c0c0c0b1b0"}) {
        SCOPED_TRACE(std::string("text '") + testo + "'");
        MondoGioco m;
        // Counted before the page opens, so the comparison further down shows that the refused
        // game left no timer of its own pending.
        const auto timers = m.loop().pendingTimers();
        m.app->stato.paginaAperta = "sfida";
        Gioco& g = m.avviaSfidato(testo);
        EXPECT_TRUE(g.rifiutata());
        // Without a network the start-up warning may be open too.
        const auto* alert = m.w.hp->alerts.titled("Sfida non disponibile");
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"OK"}));
        EXPECT_FALSE(m.w.hp->audio.isPlaying(9)) << "no music";
        m.per(5000);
        EXPECT_EQ(g.partita().orologio, 0) << "no clock";
        EXPECT_TRUE(g.partita().primoOrdine) << "no order";
        EXPECT_EQ(m.loop().pendingTimers(), timers);
        m.esegui([&] { m.w.hp->alerts.press("Sfida non disponibile", 1); });
        EXPECT_EQ(m.app->pages.paginaRichiesta(), "home");
        m.per(1400);
        EXPECT_EQ(m.app->pages.paginaCorrente(), "home");
    }
}

}  // namespace
}  // namespace tizzo
