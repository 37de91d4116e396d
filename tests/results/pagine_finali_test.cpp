/*
 * Runs the pages shown after a won or lost game inside a whole app that talks to a scripted
 * service. Each test builds a Finale, writes the finished game into the shared StatoGlobale, opens
 * a page and lets its clock run, then reads back the score, the pictures on the stage, the voice
 * lines, the analytics and the requests sent. The state has to be filled before the page opens,
 * because the page rates the game from it. The analytics, audio and request logs hand out what is
 * new since the last read, so each read also empties them.
 */
#include <gtest/gtest.h>

#include "support/online_world.h"
#include "support/riquadro.h"

namespace tizzo {
namespace {

using testing::OnlineWorld;
using testing::risposta;

// The app over a service that is up, on the home page, with a finished game described by
// the fields the game page writes.
struct Finale {
    OnlineWorld o;
    // Taken from the reference that o.start() returns; the fixture does not own it.
    App* app = nullptr;

    // The three answers are registered before start(), so they are ready for whatever the app asks
    // while it starts. The logs are then drained, so that a test sees only what its own pages
    // cause.
    Finale() {
        o.rispondi("test_online.html", risposta({"True"}));
        o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False"}));
        o.rispondi("servizio_setpunteggio_v3.aspx", risposta({"True", "2"}));
        app = &o.start();
        o.a(200);
        o.nuove();
        o.w.hp->analytics.takeNew();
        o.w.hp->audio.takeNew();
    }
    // The target time is relative to the current clock, so a test can open a second page after the
    // first and each gets its own 2100 ms to settle.
    void apri(const std::string& pagina) {
        o.esegui([&] { app->pages.cambioSchermata(pagina); });
        o.a(o.w.loop().now() + 2100);
    }
    std::shared_ptr<DisplayObject> trova(const std::string& name) {
        return o.w.hp->stage.find(name);
    }
    // A missing object and one that is not an Image both give "(none)", so a wrong page shows up
    // as a failed comparison rather than a null dereference.
    std::string percorso(const std::string& name) {
        auto img = std::dynamic_pointer_cast<Image>(trova(name));
        return img ? img->path() : "(none)";
    }
    // Touches the object at its own x and y, with press and release run as two separate steps. The
    // ASSERT leaves this helper alone: a missing button marks the test failed, but the caller
    // carries on.
    void tocca(const std::string& name) {
        auto b = trova(name);
        ASSERT_TRUE(b) << name;
        auto& stage = o.w.hp->stage;
        o.esegui([&] { stage.touch(TouchPhase::Began, b->x, b->y); });
        o.esegui([&] { stage.touch(TouchPhase::Ended, b->x, b->y); });
    }
    // Flattens each event to "category | action | label" so that a whole list compares in one
    // expectation. Reading drains the log, so a second call returns only later events.
    std::vector<std::string> analytics() {
        std::vector<std::string> out;
        for (auto& e : o.w.hp->analytics.takeNew())
            out.push_back(e.category + " | " + e.action + " | " + e.label);
        return out;
    }
    StatoGlobale& st() { return app->stato; }
    // The voice lines played since the last call.
    std::vector<std::string> voci() {
        // Paths are mapped back to slots, and only slots starting with "24_" or "25_" are kept.
        // Other sounds are dropped for good, since takeNew() has already consumed them.
        std::vector<std::string> out;
        for (auto& p : o.w.hp->audio.takeNew()) {
            const std::string slot = app->sounds.slotOfPath(p.path);
            if (slot.rfind("24_", 0) == 0 || slot.rfind("25_", 0) == 0) out.push_back(slot);
        }
        return out;
    }
};

// Three customers served against a target of two: 290 + 125 = 415, and the request must carry the
// raised score, not the 290 the game ended with.
TEST(FinaleOk, RatesAddsTheBonusSendsTheSignedScoreAndTakesTheNewLevel) {
    Finale f;
    f.st().loggato = true;
    f.st().user_id = "u7";
    f.st().clienti_serviti = 3;
    f.st().clienti_livello = 2;
    f.st().punteggio = 290;
    f.st().livello = 1;
    f.apri("finaleok");
    EXPECT_EQ(f.st().paginaAperta, "finaleok");
    EXPECT_EQ(f.st().punteggio, 415) << "one customer over the target: 125";
    EXPECT_EQ(f.o.nuove(), std::vector<std::string>{
                               "t=1501 rovenza/servizio_setpunteggio_v3.aspx?id=u7&punteggio=415"
                               "&key=15704E21202B758E02331BBEA01598A0&concorso=0"});
    EXPECT_EQ(f.st().user_livello, 2) << "child 2 of the answer";
    // The label names level 1, the level just played, although the answer has already moved
    // user_livello to 2.
    EXPECT_EQ(f.analytics(),
              std::vector<std::string>{"Game | Partita classic | Partita classic - Livello 1"});
    // One variant for the picture and the voice.
    const std::string omino = f.percorso("finaleOmino");
    // The prefix is exactly 30 characters, so character 30 is the variant. This has to be an
    // ASSERT: on a short path such as "(none)" the substr(30, 1) below would throw.
    ASSERT_EQ(omino.substr(0, 30), "image/finale/finale_omino0002_");
    EXPECT_EQ(f.voci(), std::vector<std::string>{"25_" + omino.substr(30, 1)});
    EXPECT_EQ(f.percorso("finaleTesto"), "image/finale/finale_testi_ok0005.png");
    EXPECT_EQ(f.percorso("finaleConto"), "image/finale/finale_conto0001.png");
    EXPECT_EQ(std::static_pointer_cast<FrameAnim>(f.trova("finaleMenu"))->frame(), 1);
    EXPECT_EQ(f.percorso("tastoAvanti"), "image/navigazione/navigazione_tasti0003.png");
    EXPECT_FALSE(f.st().grillMix);
    ASSERT_TRUE(f.trova("numeroServiti"));
    ASSERT_TRUE(f.trova("numeroLivello"));
    EXPECT_EQ(f.trova("numeroPunteggio")->y, 435);
    f.tocca("tastoAvanti");
    f.o.a(f.o.w.loop().now() + 1400);
    EXPECT_EQ(f.app->pages.paginaCorrente(), "gioco");
}

// Two wins on one fixture, because the second depends on the grillMix flag the first leaves
// behind. Twenty served out of twenty adds 100, so 2000 becomes 2100.
TEST(FinaleOk, ALevelTenWinOpensGrillMixAndAGrillMixWinHasNoBonus) {
    Finale f;
    f.st().loggato = true;
    f.st().clienti_serviti = 20;
    f.st().clienti_livello = 20;
    f.st().punteggio = 2000;
    f.st().livello = 10;
    f.apri("finaleok");
    EXPECT_TRUE(f.st().grillMix);
    EXPECT_EQ(f.percorso("tastoAvanti"), "image/navigazione/navigazione_tasti0008.png");
    EXPECT_EQ(f.st().punteggio, 2100);

    // The grill-mix game that follows.
    f.st().punteggio = 1250;
    // One served out of one would meet the target in a classic game too, so the unchanged 1250
    // shows that the mode, not the count, withholds the bonus.
    f.st().clienti_serviti = 1;
    f.st().clienti_livello = 1;
    f.apri("finaleok");
    EXPECT_EQ(f.st().punteggio, 1250);
    EXPECT_EQ(f.percorso("finaleTesto"), "image/finale/finale_testi_ok0006.png");
    EXPECT_EQ(f.percorso("finaleConto"), "image/finale/finale_conto0003.png");
    EXPECT_EQ(std::static_pointer_cast<FrameAnim>(f.trova("finaleMenu"))->frame(), 3);
    EXPECT_FALSE(f.trova("numeroServiti"));
    EXPECT_FALSE(f.trova("numeroLivello"));
    // livello is still 10 here, so winning at that level does not switch grill mix on again when
    // the game just won was itself grill mix.
    EXPECT_FALSE(f.st().grillMix) << "then classic again";
}

// Grill mix survives a defeat only in the row where it was on and the active contest is type 2;
// the other two rows end in classic. The text shown follows the mode after the page has opened,
// not the one just played.
TEST(FinaleKo, SendsNothingAndTheTextFollowsTheNextMode) {
    struct Caso {
        bool grillMix;
        int tipoConcorso;
        bool dopo;
        const char* testo;
    };
    for (const Caso& c : {Caso{true, 0, false, "image/finale/finale_testoko.png"},
                          Caso{true, 2, true, "image/finale/finale_testokogm.png"},
                          Caso{false, 2, false, "image/finale/finale_testoko.png"}}) {
        SCOPED_TRACE(::testing::Message() << c.grillMix << " " << c.tipoConcorso);
        // A fresh app for each row, so neither the mode nor the logs of one row leak into the
        // next.
        Finale f;
        f.st().loggato = true;
        f.st().grillMix = c.grillMix;
        f.st().concorsoAttivo = c.tipoConcorso != 0;
        f.st().tipoConcorsoAttivo = c.tipoConcorso;
        f.st().punteggio = 300;
        f.st().user_livello = 3;
        f.apri("finaleko");
        EXPECT_EQ(f.st().paginaAperta, "finaleko");
        EXPECT_EQ(f.st().grillMix, c.dopo);
        EXPECT_EQ(f.percorso("finaleTesto"), c.testo);
        EXPECT_EQ(f.st().punteggio, 300);
        EXPECT_EQ(f.o.http.conta("setpunteggio"), 0u);
        // The level in the label matches user_livello, the one level this test sets. The wording
        // stays "classic" in all rows, including the two that start with grill mix on.
        EXPECT_EQ(f.analytics(),
                  std::vector<std::string>{"Game | Partita classic | Partita classic - Livello 3"});
        const std::string omino = f.percorso("finaleOmino");
        ASSERT_EQ(omino.substr(0, 30), "image/finale/finale_omino0001_");
        EXPECT_EQ(f.voci(), std::vector<std::string>{"24_" + omino.substr(30, 1)});
        f.tocca("tastoRiprova");
        f.o.a(f.o.w.loop().now() + 1400);
        EXPECT_EQ(f.app->pages.paginaCorrente(), "gioco");
    }
}

// loggato is left untouched here, unlike in the other page tests. The bonus is still added to the
// score shown, 1000 + 100 = 1100, but it stays on the device.
TEST(FinaleOkSpot, ShowsTheRatedScoreSendsNothingAndItsLoginButtonAsksHomeToOpenTheLogin) {
    Finale f;
    f.st().clienti_serviti = 10;
    f.st().clienti_livello = 10;
    f.st().punteggio = 1000;
    f.apri("finaleok_spot");
    EXPECT_EQ(f.st().paginaAperta, "finaleok_spot");
    EXPECT_EQ(f.st().punteggio, 1100) << "a perfect game at the target: 100";
    EXPECT_EQ(f.percorso("finaleTesto"), "image/finale/finale_testi_ok0011.png");
    EXPECT_EQ(f.percorso("finaleConto"), "image/finale/finale_conto0002.png");
    EXPECT_EQ(f.trova("numeroPunteggio")->y, 410);
    EXPECT_EQ(f.trova("numeroServiti")->y, 270);
    EXPECT_TRUE(f.analytics().empty());
    f.tocca("tastoLogin");
    EXPECT_TRUE(f.st().openLogin);
    EXPECT_EQ(f.app->pages.paginaRichiesta(), "home");
    // Runs well past the delay after which the other winning page has sent its score, so a late
    // request would be counted too.
    f.o.a(f.o.w.loop().now() + 5000);
    EXPECT_EQ(f.o.http.conta("setpunteggio"), 0u);
}

// The bill stands between the speech bubble's text and the two buttons, on both pages
// that show it.
TEST(PagineFinali, TheBillStandsClearOfTheBubbleAndTheButtons) {
    for (const char* pagina : {"finaleok", "finaleok_spot"}) {
        Finale f;
        // Each page gets the login state it is meant for, and the same flag picks the second
        // button to measure below.
        f.st().loggato = std::string(pagina) == "finaleok";
        f.st().clienti_serviti = 9;
        f.st().clienti_livello = 8;
        f.st().punteggio = 850;
        f.apri(pagina);
        const auto conto = testing::riquadro(*f.trova("finaleConto"));
        const auto testo = testing::riquadro(*f.trova("finaleTesto"));
        // y grows downwards: the top of the bill must lie at least 15 below the bottom of the
        // text, and its bottom may touch the top of a button but not pass it.
        EXPECT_GE(conto.y0, testo.y1 + 15) << pagina << ": the bubble's text over the bill";
        for (const char* tasto : {"tastoHome", f.st().loggato ? "tastoAvanti" : "tastoLogin"})
            EXPECT_LE(conto.y1, testing::riquadro(*f.trova(tasto)).y0) << pagina << " " << tasto;
    }
}

}  // namespace
}  // namespace tizzo
