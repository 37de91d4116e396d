/*
 * Runs the challenge result page against scripted service answers and a clock moved by hand,
 * checking what is sent, how often it is retried, what is shown and when the player may leave. The
 * FinaleWorld constructor fills the state and opens the page, so a first round of requests is over
 * before a test body begins. Tests that need a slow answer or another setting change it and open
 * the page again, and their request counts include that first round.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "challenge/sfide_dati.h"
#include "support/http_scriptato.h"

namespace tizzo {
namespace {

using testing::ServiceWorld;

// Answers without players or scores. kNo is a refusal that did arrive, unlike the empty text in
// `coda`, which stands for no answer at all.
const std::string kSi = "<a><ok>True</ok></a>";
const std::string kNo = "<a><ok>False</ok></a>";

// A close answer: the ids in a and b, the nicknames in c and d, the scores in e and f. The
// nicknames are fixed, "ale" for the first player and "bea" for the second, whatever ids are
// passed.
std::string chiusa(const std::string& id1, const std::string& id2, int s1, int s2) {
    return "<a><ok>True</ok><a>" + id1 + "</a><b>" + id2 + "</b><c>ale</c><d>bea</d><e>" +
           std::to_string(s1) + "</e><f>" + std::to_string(s2) + "</f></a>";
}

// Kind 1 is a win and 2 a loss, seen by the player `io`; side tells which of the two ids is
// theirs. Player "8" at 400-500 is on side 2 with the higher score, hence kind 1. At 450-450 both
// players get kind 1.
TEST(EsitoChiusura, WhoWonForEitherSide) {
    const struct {
        const char* io;
        int s1, s2;
        int kind, side;
    } cases[] = {
        {"7", 500, 400, 1, 1}, {"7", 400, 500, 2, 1}, {"7", 450, 450, 1, 1},
        {"8", 400, 500, 1, 2}, {"8", 500, 400, 2, 2}, {"8", 450, 450, 1, 2},
    };
    for (const auto& c : cases) {
        auto e = esitoChiusura(*parseRisposta(chiusa("7", "8", c.s1, c.s2)), c.io);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, c.kind) << c.io << " " << c.s1 << "-" << c.s2;
        EXPECT_EQ(e->side, c.side);
        EXPECT_EQ(e->nick1, "ale");
        EXPECT_EQ(e->score2, std::to_string(c.s2));
    }
    // Player "9" is neither of the two, so there is no outcome to give.
    EXPECT_FALSE(esitoChiusura(*parseRisposta(chiusa("7", "8", 1, 2)), "9"));
}

// The result page of player 42's challenge game; the service's answers to the create or close
// call come from `coda` in order (an empty text: a transport failure), the last one repeating.
struct FinaleWorld {
    ServiceWorld w;
    // Must hold at least one answer, since the responder reads front() without a check.
    std::deque<std::string> coda;

    // tipoFinale chooses the call the page makes: 1 creates a challenge, 2 closes challenge 55.
    // The state and the responder have to be in place before goTo, because the page sends its
    // result as it opens.
    FinaleWorld(int tipoFinale, std::deque<std::string> risposte) : coda(std::move(risposte)) {
        w.start();
        auto& st = w.app->stato;
        st.user_id = "42";
        st.user_nick = "io";
        st.sfidato_id = "8";
        st.sfidato_nick = "bea";
        st.punteggio = 1300;
        st.sfida_stringa = "2a120a1b1b0b0b0b0b0b0b0";
        st.sfida_id = 55;
        st.sfida_tipo_finale = tipoFinale;
        // The responder keeps `this`, so a FinaleWorld must stay where it was built and not be
        // copied or moved.
        w.http->rispondi = [this](const HttpRequest& r) -> std::optional<std::string> {
            // This matches both servizio_makesfida.aspx and servizio_closesfida.aspx. Other
            // addresses get no answer and use up nothing from the queue.
            if (r.url.find("sfida.aspx") == std::string::npos) return std::nullopt;
            std::string body = coda.front();
            if (coda.size() > 1) coda.pop_front();
            if (body.empty()) return std::nullopt;
            return body;
        };
        // Takes away the events recorded during start-up, so that etichette() sees only what the
        // page adds.
        w.hp->analytics.takeNew();
        w.goTo("finale_sfida");
    }
    // Counts from the start of the world, the constructor's own visit to the page included.
    std::size_t chiamate(const std::string& parte) { return w.http->indirizzi(parte).size(); }
    // Takes the new events as it reads them: a second call does not return the same labels again.
    std::vector<std::string> etichette() {
        std::vector<std::string> out;
        for (const auto& e : w.hp->analytics.takeNew())
            if (e.action == "Partita sfide") out.push_back(e.label);
        return out;
    }
    // False for an object that is absent as well as for one that is hidden.
    bool visibile(const std::string& name) {
        auto o = w.app->stage.find(name);
        return o && o->effectivelyVisible();
    }
    // Gives -1 when the object is missing or is not a FrameAnim, a value that matches none of the
    // expected frames.
    int frame(const std::string& name) {
        auto f = std::dynamic_pointer_cast<FrameAnim>(w.app->stage.find(name));
        return f ? f->frame() : -1;
    }
};

// The third case would be refused for ever, so its count of four shows the limit; the second
// succeeds on the very last request allowed.
TEST(FinaleSfida, CreateRetriesANegativeAnswerUpToFourRequestsInAll) {
    const struct {
        std::deque<std::string> risposte;
        std::size_t richieste;
    } cases[] = {
        {{kSi}, 1},
        {{kNo, kNo, kNo, kSi}, 4},
        {{kNo}, 4},
    };
    for (const auto& c : cases) {
        FinaleWorld f(1, c.risposte);
        EXPECT_EQ(f.w.app->stato.paginaAperta, "finaleok");
        // The matched text also pins down the parameters: both user ids, the score and the
        // configuration set in the constructor.
        EXPECT_EQ(f.chiamate("servizio_makesfida.aspx?iduser1=42&iduser2=8&score1=1300&config="
                             "2a120a1b1b0b0b0b0b0b0b0"),
                  c.richieste);
        // The sent screen is there whatever the service said.
        EXPECT_TRUE(f.visibile("finale_sfida_proprio"));
        // kSi carries no nickname, so "bea" can only come from sfidato_nick in the state.
        auto attesa = std::dynamic_pointer_cast<Text>(f.w.app->stage.find("finale_sfida_attesa"));
        ASSERT_TRUE(attesa);
        EXPECT_EQ(attesa->text(), "Ora tocca a bea!") << "the card says whose turn it is";
        EXPECT_TRUE(f.visibile("finale_sfida_attesa"));
        EXPECT_EQ(f.frame("finale_sfida_titolo"), 3);
        EXPECT_FALSE(f.visibile("finale_sfida_loading"));
        // One event for the whole creation, however many requests it took.
        EXPECT_EQ(f.etichette(), std::vector<std::string>{"Partita sfide - Creata"});
    }
}

// Title 1 is a win and 2 a loss, while vincitore is the panel marked as the winner's. With
// 2000-1300 player 42 is second and loses: title 2, panel 1. At 1300-1300 the draw goes to the
// player, so panel 2 is marked although the scores are equal.
TEST(FinaleSfida, ClosingShowsWhoWonAndADrawIsWon) {
    const struct {
        std::string risposta;
        int titolo, vincitore;
    } cases[] = {
        {chiusa("8", "42", 1000, 1300), 1, 2},
        {chiusa("8", "42", 1300, 1300), 1, 2},
        {chiusa("8", "42", 2000, 1300), 2, 1},
        {chiusa("42", "8", 1300, 1000), 1, 1},
    };
    for (const auto& c : cases) {
        FinaleWorld f(2, {c.risposta});
        EXPECT_EQ(f.chiamate("servizio_closesfida.aspx?idsfida=55&score2=1300"), 1u);
        EXPECT_EQ(f.frame("finale_sfida_titolo"), c.titolo);
        EXPECT_EQ(f.frame("finale_sfida_risultato"), c.titolo);
        EXPECT_EQ(f.frame("finale_sfida_pannello" + std::to_string(c.vincitore)), 2);
        // 3 - vincitore is the other panel: 1 gives 2, and 2 gives 1.
        EXPECT_EQ(f.frame("finale_sfida_pannello" + std::to_string(3 - c.vincitore)), 1);
        EXPECT_FALSE(f.visibile("finale_sfida_proprio"));
        // The nickname is taken from the answer; the state holds only "io" and "bea".
        EXPECT_EQ(
            std::dynamic_pointer_cast<Text>(f.w.app->stage.find("finale_sfida_nick1"))->text(),
            "ale");
        EXPECT_EQ(f.etichette(), std::vector<std::string>{"Partita sfide - Conclusa"});
    }
}

// The service says True, but the ids are 1 and 2 while the player is 42, so there is neither a win
// nor a loss to show.
TEST(FinaleSfida, ACloseAnswerNamingNeitherPlayerKeepsTheLoadingText) {
    FinaleWorld f(2, {chiusa("1", "2", 5, 6)});
    EXPECT_TRUE(f.visibile("finale_sfida_loading"));
    EXPECT_FALSE(f.visibile("finale_sfida_titolo"));
}

// A transport failure is not repeated by itself: it raises the alert after a single request. A
// negative answer is what triggers the automatic retries.
TEST(FinaleSfida, ManualRetryAfterATransportErrorCountsAgainstTheSameBudget) {
    FinaleWorld f(2, {"", kNo});
    const auto* a = f.w.hp->alerts.titled("Errore di connessione");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->buttons, (std::vector<std::string>{"Torna alla Home", "Riprova"}));
    EXPECT_EQ(f.chiamate("servizio_closesfida.aspx"), 1u);
    // Buttons are counted from 1 here, so 2 is "Riprova".
    f.w.run([&] { f.w.hp->alerts.press("Errore di connessione", 2); });
    f.w.advanceBy(500);
    // One failed, then the retry and two automatic ones: four in all.
    EXPECT_EQ(f.chiamate("servizio_closesfida.aspx"), 4u);
    EXPECT_EQ(f.w.app->pages.paginaCorrente(), "finale_sfida");
    f.w.run([&] { f.w.app->pages.cambioSchermata("home"); });
}

// The count of 8 is four refused requests from the constructor's visit and four from the second.
// The score goes out once even though every answer is negative, so it depends neither on success
// nor on the number of tries.
TEST(FinaleSfida, TheGeneralBoardGetsTheScoreOnceAfterTheFirstAnswer) {
    FinaleWorld f(1, {kNo});
    f.w.hp->settings.set("score_suffix", "s");
    // The page opened before the setting: build it again now that scores can be signed.
    f.w.chiamateShell.clear();
    f.w.run([&] { f.w.app->pages.cambioSchermata("finale_sfida"); });
    // Long enough for the page change and for all four attempts.
    f.w.advanceBy(2500);
    EXPECT_EQ(f.chiamate("servizio_makesfida.aspx"), 8u);
    int punteggi = 0;
    for (const auto& [endpoint, valori] : f.w.chiamateShell)
        if (endpoint == "servizio_setpunteggio_v3.aspx") {
            ++punteggi;
            EXPECT_EQ(valori.at(1), "1300");
        }
    EXPECT_EQ(punteggi, 1);
}

// The answer falls due at 5301, long after the player has left. It must still cause the score to
// be sent, and must not bring the result page back.
TEST(FinaleSfida, ThePageChangedBeforeTheAnswerStillSendsTheScoreOnce) {
    for (int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        FinaleWorld f(tipo, {tipo == 1 ? kSi : chiusa("8", "42", 1000, 1300)});
        f.w.hp->settings.set("score_suffix", "s");
        // Set only now, so the constructor's request was not slowed down.
        f.w.http->ritardoMs = 4000;
        f.w.run([&] { f.w.app->pages.cambioSchermata("finale_sfida"); });
        f.w.advanceBy(1400);  // built at 1301, its request answered at 5301
        ASSERT_EQ(f.w.app->pages.paginaCorrente(), "finale_sfida");
        f.w.chiamateShell.clear();
        // A contest starting or a push takes the player home while the answer is on its way.
        f.w.run([&] { f.w.app->pages.cambioSchermata("home"); });
        // The clock is at 2800: home is already showing and the answer is still more than two
        // seconds away.
        f.w.advanceBy(1400);
        EXPECT_EQ(f.w.app->pages.paginaCorrente(), "home");
        f.w.advanceBy(6000);
        // One request from each opening of the page; leaving it neither repeats nor adds one.
        EXPECT_EQ(f.w.http->indirizzi("sfida.aspx").size(), 2u);
        EXPECT_EQ(f.w.app->pages.paginaCorrente(), "home");
        int punteggi = 0;
        for (const auto& [endpoint, valori] : f.w.chiamateShell)
            if (endpoint == "servizio_setpunteggio_v3.aspx") {
                ++punteggi;
                EXPECT_EQ(valori.at(1), "1300");
            }
        EXPECT_EQ(punteggi, 1);
    }
}

TEST(FinaleSfida, TheBackKeyWaitsForTheSendUnderWayAndIsGivenBackWithThePage) {
    FinaleWorld f(1, {kSi});
    f.w.http->ritardoMs = 800;
    f.w.run([&] { f.w.app->pages.cambioSchermata("finale_sfida"); });
    f.w.advanceBy(1400);  // built at 1301, its request answered at 2101
    ASSERT_EQ(f.w.app->pages.paginaCorrente(), "finale_sfida");
    f.w.run([&] { f.w.hp->loop.dispatchKey({"back", true}); });
    // At 1700 the answer is still 401 ms away, so the key has been noted but no page change
    // requested.
    f.w.advanceBy(300);
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "finale_sfida") << "the result is still sent";
    // At 2300 the answer is in and the waiting key takes effect. paginaRichiesta changes at once,
    // while paginaCorrente follows when the transition is over, hence the further 2200 ms.
    f.w.advanceBy(600);
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "home");
    f.w.advanceBy(2200);
    EXPECT_EQ(f.w.app->pages.paginaCorrente(), "home");
    EXPECT_EQ(f.chiamate("servizio_makesfida.aspx"), 2u);
    // Home owns the key again: back opens the exit pop-up.
    f.w.run([&] { f.w.hp->loop.dispatchKey({"back", true}); });
    EXPECT_TRUE(f.w.app->pages.popUpEsci()->visible);
}

// Same timing as for the back key, with the wait started by a button on the page.
TEST(FinaleSfida, ALeavingTapWaitsForTheSendUnderWay) {
    FinaleWorld f(1, {kSi});
    f.w.http->ritardoMs = 800;
    f.w.run([&] { f.w.app->pages.cambioSchermata("finale_sfida"); });
    f.w.advanceBy(1400);  // built at 1301, its request answered at 2101
    ASSERT_EQ(f.w.app->pages.paginaCorrente(), "finale_sfida");
    f.w.tap("finale_sfida_home");
    f.w.advanceBy(300);
    // Time is 1700, before the answer at 2101; the next step, to 2300, passes it.
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "finale_sfida");
    f.w.advanceBy(600);
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "home");
    f.w.advanceBy(2200);
    EXPECT_EQ(f.w.app->pages.paginaCorrente(), "home");
    EXPECT_EQ(f.chiamate("servizio_makesfida.aspx"), 2u);
}

// The single empty text repeats, so the second visit fails too. The tap made at 1400 must not
// carry the player away once the failure arrives at 2101, or the chance to send the result again
// would be lost.
TEST(FinaleSfida, AWaitingTapIsDroppedWhenTheSendFailsSoThePlayerCanRetry) {
    FinaleWorld f(2, {""});
    f.w.http->ritardoMs = 800;
    f.w.run([&] { f.w.app->pages.cambioSchermata("finale_sfida"); });
    f.w.advanceBy(1400);
    f.w.tap("finale_sfida_sfide");
    f.w.advanceBy(1000);
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "finale_sfida");
    EXPECT_TRUE(f.w.hp->alerts.titled("Errore di connessione"));
    // With no send under way the buttons act at once.
    f.w.tap("finale_sfida_sfide");
    // Checked without moving the clock: the request for the new page is made by the tap itself.
    EXPECT_EQ(f.w.app->pages.paginaRichiesta(), "sfida");
}

}  // namespace
}  // namespace tizzo
