/*
 * Runs the app against scripted web answers and a hand-moved clock. It checks the chain from
 * connection check to contest request to first page, then the contest poll, the warnings and the
 * level and score requests. A test scripts answers with rispondi, calls start, moves time on with
 * a, and then reads the page, the state, the alerts or the request log. A script set to nullopt,
 * or an address with no script, makes the request fail. Answers and failures alike come 50 ms
 * after the request, and many of the asserted times are sums of that delay.
 */
#include <gtest/gtest.h>

#include "support/online_world.h"

namespace tizzo {
namespace {

using testing::OnlineWorld;
using testing::risposta;

// The service counts as up when the first field is "True". An answer of "False" leaves
// stato.online false, just as a failed request does.
const std::string kSu = risposta({"True"});
// A contest number can come along with "False". It then goes to nConcorsoAttivoPromo, while
// nConcorsoAttivo stays 0.
const std::string kNessunConcorso = risposta({"False", "7"});
const std::string kTitolo = "Errore di connessione";
using Pulsanti = std::vector<std::string>;

TEST(Connettivita, StartUpWithoutAContestOpensHomeAtOnceAndPollsEveryFiveSeconds) {
    OnlineWorld o;
    o.rispondi("test_online.html", kSu);
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    App& app = o.start();
    // The check leaves at 0 and is answered at 50; the contest request leaves at 50 and is
    // answered at 100. So at 99 ms there is no page yet.
    o.a(99);
    EXPECT_EQ(app.pages.paginaCorrente(), "") << "black until the first contest answer";
    o.a(100);
    EXPECT_EQ(app.pages.paginaCorrente(), "home") << "built at the answer, without the wipe";
    EXPECT_EQ(app.stage.find("stacco")->alpha, 0);
    o.a(10100);
    // The second contest request leaves at 100, the moment the first is answered, and the
    // five-second steps count from there: 5100, 10100.
    EXPECT_EQ(o.nuove(), (std::vector<std::string>{
                             "t=0 rovenza/test_online.html?c=1",
                             "t=50 rovenza/servizio_getconcorsoattivo.aspx?ver=3",
                             "t=100 rovenza/servizio_getconcorsoattivo.aspx?ver=3",
                             "t=5100 rovenza/servizio_getconcorsoattivo.aspx?ver=3",
                             "t=10100 rovenza/servizio_getconcorsoattivo.aspx?ver=3",
                         }));
    EXPECT_TRUE(app.stato.online);
    EXPECT_FALSE(app.stato.concorsoAttivo);
    EXPECT_EQ(app.stato.nConcorsoAttivoPromo, 7) << "kept for the promotions page";
    EXPECT_EQ(o.alerts().openCount(), 0u);
}

TEST(Connettivita, ARunningContestOpensTheIntroFirstAndItsEndSendsThePlayerHome) {
    OnlineWorld o;
    o.rispondi("test_online.html", kSu);
    // The first field says that a contest runs, the second is its number and the fourth its type.
    o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"True", "12", "x", "2", "a", "b"}));
    App& app = o.start();
    o.a(100);
    EXPECT_EQ(app.pages.paginaCorrente(), "intro_concorso");
    EXPECT_TRUE(app.stato.concorsoAttivo);
    EXPECT_EQ(app.stato.nConcorsoAttivo, 12);
    EXPECT_EQ(app.stato.nConcorsoAttivoPromo, 12);
    EXPECT_EQ(app.stato.tipoConcorsoAttivo, 2);
    // The player is playing when the contest ends: the next poll answer takes him home.
    o.esegui([&] { app.pages.cambioSchermata("gioco"); });
    // Stopping at 3000 lets the wipe to gioco finish and changes the script before the poll of
    // 5100 is sent. That poll is answered at 5150, which is why the requested page must still be
    // gioco at 5149.
    o.a(3000);
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    o.a(5149);
    EXPECT_EQ(app.pages.paginaRichiesta(), "gioco");
    o.a(5150);
    EXPECT_EQ(app.pages.paginaRichiesta(), "home");
    EXPECT_EQ(app.stato.nConcorsoAttivo, 0);
    EXPECT_EQ(app.stato.tipoConcorsoAttivo, 0);
    // The same state again changes nothing.
    o.a(12000);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
}

// Nothing is scripted here, so the start-up check itself fails at 50 ms. The chain stops there: no
// page is built and no contest request follows, and the warning's button is the way on.
TEST(Connettivita, WithoutANetworkTheWarningLeadsHomeAndNoContestIsAsked) {
    OnlineWorld o;
    App& app = o.start();
    o.a(50);
    const auto* alert = o.alerts().current();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, kTitolo);
    EXPECT_EQ(alert->message,
              "Connessione internet non disponibile. Collegati con un wifi o attiva il traffico "
              "dati.");
    EXPECT_EQ(alert->buttons, Pulsanti{"Torna alla Home"});
    EXPECT_FALSE(app.stato.online);
    EXPECT_EQ(app.pages.paginaCorrente(), "");
    // Alert buttons count from 1. The wipe starts with the press at 50 ms, so its swap falls at
    // 1351.
    o.esegui([&] { o.alerts().press(1); });
    o.a(50 + 1300);
    EXPECT_EQ(app.pages.paginaCorrente(), "") << "the wipe swaps at 1301 ms";
    o.a(50 + 1301);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
    // A minute is twelve poll periods, so a count of 0 shows that polling does not begin on this
    // path, even after home is open.
    o.a(60000);
    EXPECT_EQ(o.http.conta("getconcorsoattivo"), 0u);
    EXPECT_FALSE(app.stato.concorsoAttivo);
}

TEST(Connettivita, FailedPollsStartOneCheckPerRunOfFailures) {
    OnlineWorld o;
    o.rispondi("test_online.html", kSu);
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    App& app = o.start();
    o.a(200);
    o.rispondi("servizio_getconcorsoattivo.aspx", std::nullopt);
    // The polls of 5100, 10100 and so on up to 50100 make ten failures, the last at 50150. The
    // first of them starts check number 2 and the other nine start none.
    o.a(200 + 10 * 5000);
    EXPECT_EQ(o.http.conta("test_online"), 2u) << "ten failures, one check";
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    // The poll of 55100 is answered well at 55150, which arms the check again for the next
    // failure.
    o.a(200 + 11 * 5000);
    o.rispondi("servizio_getconcorsoattivo.aspx", std::nullopt);
    // The polls of 60100 and 65100 both fail, and again they share one check, number 3.
    o.a(200 + 13 * 5000);
    EXPECT_EQ(o.http.conta("test_online"), 3u) << "a good answer ends the run";
    EXPECT_EQ(o.http.conta("test_online.html?c=3"), 1u) << "each check its own address";
    EXPECT_EQ(o.alerts().openCount(), 0u) << "the checks found the service up";
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
}

TEST(Connettivita, TheWarningsButtonsFollowTheRequestedPage) {
    struct Caso {
        const char* pagina;
        Pulsanti pulsanti;
        const char* dopoIlPrimo;  // page requested after pressing button 1
    };
    // The choice goes by the requested page: finaleok adds "Riprova", home gets a plain "Ok", and
    // the two others get the way home alone. In all four cases button 1 ends at home.
    for (const Caso& c :
         {Caso{"finaleok", {"Torna alla Home", "Riprova"}, "home"}, Caso{"home", {"Ok"}, "home"},
          Caso{"classifica", {"Torna alla Home"}, "home"},
          Caso{"gioco", {"Torna alla Home"}, "home"}}) {
        SCOPED_TRACE(c.pagina);
        OnlineWorld o;
        o.rispondi("test_online.html", kSu);
        o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
        App& app = o.start();
        o.a(200);
        o.esegui([&] { app.pages.cambioSchermata(c.pagina); });
        // The wipe begun at 200 comes to rest at 2001, so the page is settled before the check.
        // That check fails at 3050, and a wipe started by the press swaps at 4351, inside the 5000
        // waited for below.
        o.a(3000);
        o.rispondi("test_online.html", std::nullopt);
        o.esegui([&] { app.checkRetePostError(); });
        o.a(3050);
        const auto* alert = o.alerts().current();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->buttons, c.pulsanti);
        o.esegui([&] { o.alerts().press(1); });
        o.a(5000);
        EXPECT_EQ(app.pages.paginaCorrente(), c.dopoIlPrimo);
    }
}

// Unlike the failures of the poll, direct calls to checkRetePostError are not merged. Three calls
// at 200 ms send checks 2, 3 and 4, check 1 being the start-up one, and their three failures at
// 250 leave three alerts open.
TEST(Connettivita, CallsFailingTogetherStartOneCheckEachAndEachFailedCheckWarns) {
    OnlineWorld o;
    o.rispondi("test_online.html", kSu);
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    App& app = o.start();
    o.a(200);
    o.rispondi("test_online.html", std::nullopt);
    o.esegui([&] {
        app.checkRetePostError();
        app.checkRetePostError();
        app.checkRetePostError();
    });
    o.a(300);
    EXPECT_EQ(o.http.conta("test_online.html?c=2"), 1u);
    EXPECT_EQ(o.http.conta("test_online.html?c=4"), 1u);
    EXPECT_EQ(o.alerts().openCount(), 3u);
    EXPECT_FALSE(app.stato.online);
}

TEST(Connettivita, RiprovaSendsTheScoreAgainOnlyForASignedInPlayer) {
    for (bool loggato : {true, false}) {
        SCOPED_TRACE(loggato);
        OnlineWorld o;
        o.rispondi("test_online.html", kSu);
        o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
        App& app = o.start();
        o.a(200);
        o.esegui([&] {
            app.stato.loggato = loggato;
            app.stato.user_id = "u1";
            app.stato.punteggio = 1325;
            // With finaleok requested, the warning carries "Riprova" as its second button, which
            // the press below relies on.
            app.pages.impostaPaginaRichiesta("finaleok");
        });
        o.rispondi("test_online.html", std::nullopt);
        o.esegui([&] { app.checkRetePostError(); });
        o.a(300);
        // Empties the request log, so that what is read later holds just the requests made by the
        // press.
        o.http.nuove("");
        o.rispondi("servizio_setpunteggio_v3.aspx", risposta({"True", "6"}));
        o.esegui([&] { o.alerts().press(2); });
        // The next contest poll is not due until 5100, so the log cannot pick up one of those by
        // 400 ms. An empty log therefore means that the press itself sent nothing.
        o.a(400);
        const auto sent = o.nuove();
        if (loggato) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0],
                      "t=300 rovenza/servizio_setpunteggio_v3.aspx?id=u1&punteggio=1325"
                      "&key=2101C40043217302FEDD6AE7E48849E6&concorso=0");
            // The second field of the score answer becomes the player's level.
            EXPECT_EQ(app.stato.user_livello, 6);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

// A test page that answers without "True" before the first page: a signed-in player gets
// "Ok", which leads home; anyone else still gets a warning instead of a black screen.
TEST(Connettivita, AServiceThatSaysItIsDownNeverLeavesTheScreenBlack) {
    for (bool loggato : {true, false}) {
        SCOPED_TRACE(loggato);
        OnlineWorld o;
        // A stored id is what makes the player signed in at start. It also sends a level request,
        // which is scripted below so that its failure does not start a check of its own.
        if (loggato) o.w.preset("id.txt", "11");
        o.rispondi("test_online.html", risposta({"False"}));
        o.rispondi("servizio_getlivello.aspx", risposta({"True", "3"}));
        App& app = o.start();
        o.a(50);
        EXPECT_FALSE(app.stato.online);
        const auto* alert = o.alerts().current();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, kTitolo);
        if (loggato) {
            EXPECT_EQ(alert->buttons, Pulsanti{"Ok"});
        } else {
            EXPECT_EQ(alert->buttons, (Pulsanti{"Torna alla Home", "Riprova"}));
        }
        o.esegui([&] { o.alerts().press(1); });
        // The press at 50 ms puts the swap at 1351, just inside this time.
        o.a(1400);
        EXPECT_EQ(app.pages.paginaCorrente(), "home");
    }
    // Riprova repeats the start-up check; once the service is up the first page opens.
    OnlineWorld o;
    o.rispondi("test_online.html", risposta({"False"}));
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    App& app = o.start();
    o.a(50);
    o.rispondi("test_online.html", kSu);
    // Pressed at 50 ms, Riprova sends check 2, answered at 100. The contest request then takes
    // until 150, when home is built.
    o.esegui([&] { o.alerts().press(2); });
    o.a(200);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
    EXPECT_EQ(o.http.conta("test_online.html?c=2"), 1u);
}

// The contest request fails at 100 and starts check 2, which succeeds at 150. With no page open
// yet, a successful check alone would leave the player with nothing to see, so a warning with a
// retry is due here too.
TEST(Connettivita, AFirstContestRequestThatFailsBehindAWorkingCheckOffersARetry) {
    OnlineWorld o;
    o.rispondi("test_online.html", kSu);
    o.rispondi("servizio_getconcorsoattivo.aspx", std::nullopt);
    App& app = o.start();
    o.a(150);
    const auto* alert = o.alerts().current();
    ASSERT_TRUE(alert) << "the check after the failure found the service up";
    EXPECT_EQ(alert->buttons, (Pulsanti{"Torna alla Home", "Riprova"}));
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    o.esegui([&] { o.alerts().press(2); });
    // The press comes at 150, which leaves time for a single 50 ms round trip. The retry therefore
    // has to ask for the contest directly, without another check before it.
    o.a(200);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
    EXPECT_TRUE(app.connectivity.pollAttivo());
}

// The level request goes out before the start-up check; its failure starts a check of its own,
// which must not take the contest request away from the start-up one.
TEST(Connettivita, AFailedLevelRequestAtStartUpStillLeadsToTheFirstPage) {
    OnlineWorld o;
    o.w.preset("id.txt", "11");
    o.rispondi("test_online.html", kSu);
    o.rispondi("servizio_getconcorsoattivo.aspx", kNessunConcorso);
    App& app = o.start();
    // Two chains overlap. The level request fails at 50 and starts check 2, while check 1 succeeds
    // at 50 and its contest answer builds home at 100.
    o.a(100);
    EXPECT_EQ(app.pages.paginaCorrente(), "home");
    EXPECT_EQ(o.http.conta("test_online"), 2u);
    EXPECT_EQ(o.alerts().openCount(), 0u);
}

TEST(Connettivita, TheLevelComesFromChildTwoOfASuccessfulAnswer) {
    struct Caso {
        std::optional<std::string> body;
        int livello;
    };
    // A level counts when the first field is "True", case included, and the second is a number
    // from 1 to 10. Anything else gives 1: 10 is kept, but 0, 11, text, a broken body or no answer
    // fall back.
    for (const Caso& c :
         {Caso{risposta({"True", "4"}), 4}, Caso{risposta({"True", "10"}), 10},
          Caso{risposta({"true", "4"}), 1}, Caso{risposta({"True", "x"}), 1},
          Caso{risposta({"True", "-1"}), 1}, Caso{risposta({"True", "0"}), 1},
          Caso{risposta({"True", "11"}), 1}, Caso{risposta({"True", "2147483647"}), 1},
          Caso{"<html>500</html", 1}, Caso{std::nullopt, 1}}) {
        SCOPED_TRACE(c.body.value_or("(no answer)"));
        OnlineWorld o;
        o.w.preset("id.txt", "41");
        o.rispondi("servizio_getlivello.aspx", c.body);
        App& app = o.start();
        o.a(100);
        EXPECT_EQ(app.stato.user_livello, c.livello);
        EXPECT_EQ(o.http.conta("servizio_getlivello.aspx?id=41"), 1u);
        // A failed level request checks the connection.
        EXPECT_EQ(o.http.conta("test_online"), c.body ? 1u : 2u);
    }
}

TEST(Connettivita, AScoreIsNeverSignedWithoutTheSharedSuffix) {
    OnlineWorld o;
    // Changed before start, so the app runs with this setting from its first step.
    o.w.hp->settings.set("score_suffix", "");
    App& app = o.start();
    o.esegui([&] {
        app.stato.user_id = "u1";
        app.setPunteggio(500);
    });
    o.a(100);
    EXPECT_EQ(o.http.conta("setpunteggio"), 0u);
}

}  // namespace
}  // namespace tizzo
