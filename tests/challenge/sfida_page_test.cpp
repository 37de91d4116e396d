/*
 * Drives the challenge page through taps, pushes and alerts, and checks the global state, the
 * stage and the requests it leaves behind. SfidaWorld logs in player 42 and answers each endpoint
 * from a map the test may edit at any moment, so a refusal or a transport failure is one changed
 * entry. Most tests open the page first and set up afterwards whatever the opening would reset.
 * Time moves only when a test advances it, so answers and page changes need an explicit wait
 * before they can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/http_scriptato.h"

namespace tizzo {
namespace {

using testing::ServiceWorld;

// One waiting challenge, with its fields read by position: the empty third and fourth elements
// keep the challenge id fifth and the configuration sixth.
std::string inCorso(const std::string& id, const std::string& nick, const std::string& sfida,
                    const std::string& config) {
    return "<s><a>" + id + "</a><b>" + nick + "</b><c/><d/><e>" + sfida + "</e><f>" + config +
           "</f></s>";
}

// One finished challenge of ten positional fields. The ninth tells who left as seen by the player
// asking: "1" means he did, whichever side he played on, as in the third row of kPassate, where he
// is player 2.
std::string conclusa(const std::string& id1, const std::string& id2, const std::string& n1,
                     const std::string& n2, int s1, int s2, const std::string& lascia,
                     const std::string& rivincita) {
    return "<s><a>" + id1 + "</a><b>" + id2 + "</b><c>" + n1 + "</c><d>" + n2 + "</d><e>" +
           std::to_string(s1) + "</e><f>" + std::to_string(s2) + "</f><g/><h/><i>" + lascia +
           "</i><j>" + rivincita + "</j></s>";
}

// The sent challenge comes first in the answer, though the page lists the received ones first, so
// the order test cannot pass by simply keeping the service's order.
const std::string kAttive = "<a><ok>True</ok><inviate>" + inCorso("20", "zara", "101", "cfgA") +
                            "</inviate><ricevute>" + inCorso("30", "yuri", "102", "3a180a1") +
                            inCorso("31", "ugo", "103", "cfgC") + "</ricevute></a>";
// Seen by player 42: a draw as player 1, a loss as player 2 with 100 against 900, and a challenge
// he left although he had the higher score.
const std::string kPassate = "<a><ok>True</ok><l>" +
                             conclusa("42", "20", "io", "zara", 500, 500, "", "True") +
                             conclusa("30", "42", "yuri", "io", 900, 100, "", "False") +
                             conclusa("31", "42", "ugo", "io", 100, 900, "1", "true") + "</l></a>";

// The challenge page of player 42 against a scripted service: each endpoint answers with the
// body in `risposte`, or with a transport failure when it has none.
struct SfidaWorld {
    ServiceWorld w;
    std::map<std::string, std::string> risposte{{"servizio_getsfideactive.aspx", kAttive},
                                                {"servizio_getsfidecomplete.aspx", kPassate}};

    SfidaWorld() {
        w.start();
        auto& st = w.app->stato;
        st.user_id = "42";
        st.user_nick = "io";
        // Any level but 1 would do for most tests; at level 1 accepting a challenge leads to the
        // help page instead of the game.
        st.user_livello = 4;
        w.http->rispondi = [this](const HttpRequest& r) -> std::optional<std::string> {
            // The map is searched at each request, so entries added or erased after construction
            // count. The slash ties the match to the start of the page's name.
            for (const auto& [endpoint, body] : risposte)
                if (r.url.find("/" + endpoint) != std::string::npos) return body;
            return std::nullopt;
        };
    }
    StatoGlobale& st() { return w.app->stato; }
    // Takes any part of an address: "servizio_getsfide" counts the active and the past list
    // together, a longer text also pins the parameters.
    std::size_t chiamate(const std::string& parte) { return w.http->indirizzi(parte).size(); }
    // The 100 ms let the answer to the tap arrive; a test that needs it still pending calls
    // `w.tap` directly.
    void tap(const std::string& name) {
        w.tap(name);
        w.advanceBy(100);
    }
    int frame(const std::string& name) {
        auto f = std::dynamic_pointer_cast<FrameAnim>(w.find(name));
        // An object that is not a FrameAnim gives -1, which matches no frame expected here.
        return f ? f->frame() : -1;
    }
    // False both for a hidden object and for one not on the stage, so a negative check does not
    // tell the two apart.
    bool visibile(const std::string& name) {
        auto o = w.app->stage.find(name);
        return o && o->effectivelyVisible();
    }
};

TEST(PaginaSfida, OpeningResetsTheChallengeStateAndShowsTheNewTab) {
    SfidaWorld s;
    s.w.run([&] { s.w.app->writeFile("notifiche.txt", "3"); });
    // Each field starts away from the value expected after opening, so a reset that did not happen
    // would show.
    s.st().notifiche = 3;
    s.st().inSfida = false;
    s.st().sfidante = true;
    s.st().sfida_tempo = 240;
    s.w.goTo("sfida");
    EXPECT_EQ(s.w.app->pages.paginaCorrente(), "sfida");
    EXPECT_EQ(s.st().notifiche, 0);
    EXPECT_FALSE(s.w.app->readFile("notifiche.txt").first);
    EXPECT_TRUE(s.st().inSfida);
    EXPECT_FALSE(s.st().sfidante);
    EXPECT_EQ(s.st().sfida_tempo, 120);
    // Frame 1 is the selected tab, frame 2 one that is not.
    EXPECT_EQ(s.frame("sfida_tab1"), 1);
    EXPECT_EQ(s.frame("sfida_tab2"), 2);
    EXPECT_EQ(s.frame("sfida_titolo"), 1);
    EXPECT_TRUE(s.visibile("sfida_casuale"));
    EXPECT_TRUE(s.visibile("sfida_messaggio"));
    EXPECT_EQ(s.chiamate("servizio_getsfide"), 0u);
}

TEST(PaginaSfida, ActiveTabListsReceivedFirstWithTheirButtons) {
    SfidaWorld s;
    s.w.goTo("sfida");
    s.tap("sfida_tab2");
    EXPECT_EQ(s.chiamate("servizio_getsfideactive.aspx?iduser=42"), 1u);
    EXPECT_EQ(s.frame("sfida_titolo"), 2);
    auto y = [&](const std::string& id) {
        return s.w.find("sfida_riga_" + id)->localToContent(0, 0).y;
    };
    // Rows stand 70 apart, from top to bottom 102, 103, 101: the two received in the service's
    // order, then the sent one.
    EXPECT_EQ(y("103") - y("102"), 70);
    EXPECT_EQ(y("101") - y("103"), 70);
    EXPECT_EQ(s.frame("sfida_accetta_102"), 1);
    EXPECT_EQ(s.frame("sfida_accetta_101"), 2);
    EXPECT_TRUE(s.visibile("sfida_lascia_101"));
    EXPECT_FALSE(s.visibile("sfida_casuale"));

    // A sent challenge's play button does nothing.
    s.tap("sfida_accetta_101");
    // As long as the accepting test waits for its page change, so a change started by mistake
    // would be seen.
    s.w.advanceBy(2200);
    EXPECT_EQ(s.w.app->pages.paginaCorrente(), "sfida");
}

TEST(PaginaSfida, AcceptingHandsTheReceivedChallengeToTheGame) {
    for (int livello : {1, 4}) {
        SfidaWorld s;
        s.st().user_livello = livello;
        s.st().sfida_livello = 7;
        s.w.goTo("sfida");
        s.tap("sfida_tab2");
        // Set after opening, which puts it back to 120. Accepting must leave both this and the
        // level alone.
        s.st().sfida_tempo = 240;
        s.tap("sfida_accetta_102");
        EXPECT_EQ(s.st().sfida_stringa, "3a180a1");
        EXPECT_EQ(s.st().sfida_id, 102);
        EXPECT_EQ(s.st().sfidato_id, "30");
        EXPECT_EQ(s.st().sfidato_nick, "yuri");
        // 2 marks the answer to a received challenge; a random opponent or a rematch sets 1.
        EXPECT_EQ(s.st().sfida_tipo_finale, 2);
        EXPECT_FALSE(s.st().sfidante);
        EXPECT_EQ(s.st().sfida_livello, 7);
        EXPECT_EQ(s.st().sfida_tempo, 240);
        s.w.advanceBy(2200);
        EXPECT_EQ(s.w.app->pages.paginaCorrente(), livello == 1 ? "help" : "gioco");
    }
}

TEST(PaginaSfida, PastTabShowsEachOutcomeAndOffersRematchOnlyOnTrue) {
    SfidaWorld s;
    s.w.goTo("sfida");
    s.tap("sfida_tab3");
    EXPECT_EQ(s.chiamate("servizio_getsfidecomplete.aspx?iduser=42"), 1u);
    EXPECT_EQ(s.frame("sfida_esito_1"), 1);  // a draw, won
    EXPECT_EQ(s.frame("sfida_esito_2"), 2);  // as player 2 with the lower score
    EXPECT_EQ(s.frame("sfida_esito_3"), 2);  // left by the player, whatever the scores
    EXPECT_TRUE(s.visibile("sfida_rivincita_1"));
    EXPECT_FALSE(s.visibile("sfida_rivincita_2"));
    EXPECT_FALSE(s.visibile("sfida_rivincita_3"));  // "true" is not "True"

    // The rematch takes its opponent from the row already loaded, so the tap must send no request.
    const auto prima = s.w.http->richieste.size();
    s.tap("sfida_rivincita_1");
    EXPECT_EQ(s.w.http->richieste.size(), prima);
    EXPECT_EQ(s.st().sfidato_id, "20");
    EXPECT_EQ(s.st().sfidato_nick, "zara");
    EXPECT_EQ(s.st().sfida_tipo_finale, 1);
    EXPECT_TRUE(s.visibile("sfida_gioca"));
    EXPECT_FALSE(s.visibile("sfida_passata_1"));
    EXPECT_EQ(s.frame("sfida_titolo"), 1);
    // The tabs stay usable on the versus screen, and it remembers the past tab for pushes.
    s.w.run([&] { s.w.app->loop.dispatchAppEvent("receiveNotification", {{"type", "3"}}); });
    s.w.advanceBy(100);
    EXPECT_EQ(s.chiamate("servizio_getsfidecomplete.aspx"), 2u);
    EXPECT_TRUE(s.visibile("sfida_passata_1"));
}

TEST(PaginaSfida, ARematchTakenIsANewChallengeAgainstThatOpponent) {
    SfidaWorld s;
    s.risposte["servizio_makesfida.aspx"] = "<a><ok>True</ok></a>";
    s.w.goTo("sfida");
    s.tap("sfida_tab3");
    s.tap("sfida_rivincita_1");
    s.tap("sfida_gioca");
    EXPECT_TRUE(s.st().sfidante);
    EXPECT_EQ(s.st().sfida_tipo_finale, 1);
    s.w.advanceBy(2200);
    ASSERT_EQ(s.w.app->pages.paginaCorrente(), "gioco");
    // The game's end, as the game page would reach it.
    s.st().punteggio = 700;
    s.st().sfida_stringa = "1a120a1b1b0b0b0b0b0b0b0";
    s.w.goTo("finale_sfida");
    EXPECT_EQ(s.chiamate("servizio_makesfida.aspx?iduser1=42&iduser2=20&score1=700&config="
                         "1a120a1b1b0b0b0b0b0b0b0"),
              1u);
    // A player who is the challenger creates a new challenge at the end; he does not close an
    // existing one.
    EXPECT_EQ(s.chiamate("servizio_closesfida.aspx"), 0u);
}

TEST(PaginaSfida, PushesReloadOnlyTheActiveOrPastTab) {
    SfidaWorld s;
    s.w.goTo("sfida");
    auto push = [&](AppEventData e) {
        s.w.run([&] { s.w.app->loop.dispatchAppEvent("receiveNotification", e); });
        s.w.advanceBy(100);
    };
    push({{"type", "1"}});
    EXPECT_EQ(s.chiamate("servizio_getsfide"), 0u);
    s.tap("sfida_tab2");
    push({{"type", "2"}});
    // One request from the tap on the tab, the second from the push.
    EXPECT_EQ(s.chiamate("servizio_getsfideactive.aspx"), 2u);
    push({{"type", "4"}});
    push({});
    // Still two: type 4 and an event without a type reload nothing.
    EXPECT_EQ(s.chiamate("servizio_getsfide"), 2u);
}

TEST(PaginaSfida, FailedOrRefusedListsLeaveTheScreenAsItWas) {
    SfidaWorld s;
    // The two lists fail in different ways: the active one gets no answer at all, the past one an
    // answer that says False.
    s.risposte.erase("servizio_getsfideactive.aspx");
    s.risposte["servizio_getsfidecomplete.aspx"] = "<a><ok>False</ok><l/></a>";
    s.w.goTo("sfida");
    // Drops the calls made while opening, so the single one expected below belongs to the tap.
    s.w.chiamateShell.clear();
    s.tap("sfida_tab2");
    // A transport failure starts the common connectivity check.
    ASSERT_EQ(s.w.chiamateShell.size(), 1u);
    EXPECT_EQ(s.w.chiamateShell[0].first, "test_online.html");
    // The tab is highlighted at once, but the title and the content change only when a list
    // arrives.
    EXPECT_EQ(s.frame("sfida_tab2"), 1);
    EXPECT_EQ(s.frame("sfida_titolo"), 1);
    EXPECT_TRUE(s.visibile("sfida_casuale"));
    s.tap("sfida_tab3");
    EXPECT_EQ(s.frame("sfida_titolo"), 1);
    EXPECT_TRUE(s.visibile("sfida_casuale"));
}

TEST(PaginaSfida, EitherPlayerLeavesAWaitingChallengeAfterConfirming) {
    for (const char* id : {"101", "102"}) {  // one sent, one received
        SfidaWorld s;
        s.risposte["servizio_leavesfida.aspx"] = "<a><ok>True</ok></a>";
        s.w.goTo("sfida");
        s.tap("sfida_tab2");
        s.tap(std::string("sfida_lascia_") + id);
        const auto* a = s.w.hp->alerts.titled("Abbandona la sfida");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->message, "Sei sicuro di voler abbandonare questa sfida.");
        // Buttons count from 1: the first cancels and must send nothing, the second confirms.
        ASSERT_TRUE(s.w.hp->alerts.press("Abbandona la sfida", 1));  // Annulla
        EXPECT_EQ(s.chiamate("servizio_leavesfida.aspx"), 0u);
        s.tap(std::string("sfida_lascia_") + id);
        // Empties the events gathered so far, so the label found later can only come from the
        // confirmation.
        s.w.hp->analytics.takeNew();
        s.w.run([&] { s.w.hp->alerts.press("Abbandona la sfida", 2); });
        s.w.advanceBy(100);
        EXPECT_EQ(s.chiamate(std::string("servizio_leavesfida.aspx?idsfida=") + id + "&iduser=42"),
                  1u);
        // The second request is the reload that follows a leave the service accepted.
        EXPECT_EQ(s.chiamate("servizio_getsfideactive.aspx"), 2u);
        bool lasciata = false;
        for (const auto& e : s.w.hp->analytics.takeNew())
            lasciata |= e.label == "Partita sfide - Lasciata";
        EXPECT_TRUE(lasciata);
    }
}

TEST(PaginaSfida, ARefusedLeaveKeepsTheRow) {
    SfidaWorld s;
    s.risposte["servizio_leavesfida.aspx"] = "<a><ok>False</ok></a>";
    s.w.goTo("sfida");
    s.tap("sfida_tab2");
    s.tap("sfida_lascia_103");
    s.w.run([&] { s.w.hp->alerts.press("Abbandona la sfida", 2); });
    s.w.advanceBy(100);
    // Only the tap's own request: a refused leave does not reload the list, and the row stays.
    EXPECT_EQ(s.chiamate("servizio_getsfideactive.aspx"), 1u);
    EXPECT_TRUE(s.visibile("sfida_riga_103"));
}

TEST(PaginaSfida, RandomOpponentOpensTheVersusScreenAndPlayFirstStartsTheGame) {
    SfidaWorld s;
    s.risposte["servizio_getplayer.aspx"] = "<a><ok>True</ok><i>77</i><n>bea</n></a>";
    s.w.goTo("sfida");
    s.tap("sfida_casuale");
    EXPECT_EQ(s.chiamate("servizio_getplayer.aspx?iduser=42"), 1u);
    EXPECT_EQ(s.st().sfidato_id, "77");
    EXPECT_EQ(s.st().sfidato_nick, "bea");
    EXPECT_EQ(s.st().sfida_tipo_finale, 1);
    ASSERT_TRUE(s.visibile("sfida_gioca"));
    EXPECT_EQ(std::dynamic_pointer_cast<Text>(s.w.find("sfida_nick2"))->text(), "bea");

    // Drag the wheel 230 to the left, letting go below it: it snaps to 3.
    auto& stage = s.w.hp->stage;
    stage.touch(TouchPhase::Began, 780, 292);
    // Ten steps of 23 take the finger from 780 to 550. Numbers stand 100 apart with 1 at rest in
    // the centre, so 230 lies 30 from number 3 and 70 from number 4, and the strip settles at 780
    // - 200.
    for (int k = 1; k <= 10; ++k) stage.touch(TouchPhase::Moved, 780 - 23 * k, 292);
    stage.touch(TouchPhase::Moved, 550, 400);
    stage.touch(TouchPhase::Ended, 550, 400);
    s.w.advanceBy(400);
    EXPECT_EQ(s.w.find("ruotaStriscia")->x, 780 - 200);
    s.tap("sfida_tempo3");
    // The third time button gives 240 in place of the 120 set on opening.
    EXPECT_EQ(s.st().sfida_tempo, 240);
    EXPECT_EQ(s.frame("sfida_tempo3"), 1);
    EXPECT_EQ(s.frame("sfida_tempo1"), 2);
    s.tap("sfida_gioca");
    // The level in the state is checked only after the play button, and is the number the wheel
    // snapped to.
    EXPECT_EQ(s.st().sfida_livello, 3);
    EXPECT_TRUE(s.st().sfidante);
    s.w.advanceBy(2200);
    EXPECT_EQ(s.w.app->pages.paginaCorrente(), "gioco");
}

TEST(PaginaSfida, NoOpponentFoundStaysOnTheNewTab) {
    SfidaWorld s;
    s.risposte["servizio_getplayer.aspx"] = "<a><ok>False</ok></a>";
    s.w.goTo("sfida");
    s.tap("sfida_casuale");
    EXPECT_TRUE(s.visibile("sfida_casuale"));
    EXPECT_FALSE(s.visibile("sfida_gioca"));
}

TEST(PaginaSfida, AnAnswerAfterThePageIsGoneIsDropped) {
    SfidaWorld s;
    // Asked for, then the page left: the wipe drops the page at 1301 ms, the answer is due
    // at 2000 ms.
    s.w.http->ritardoMs = 2000;
    // Opened only after the delay is set, and tapped without the usual wait, so the request is
    // still open when the page changes.
    s.w.goTo("sfida");
    s.w.tap("sfida_tab2");
    s.w.run([&] { s.w.app->pages.cambioSchermata("home"); });
    s.w.advanceBy(3000);
    EXPECT_EQ(s.w.app->pages.paginaCorrente(), "home");
    // The request did leave; what must be missing is its delivery, even though 3000 ms go past the
    // moment it was due.
    EXPECT_EQ(s.chiamate("servizio_getsfideactive.aspx"), 1u);
    for (const auto& u : s.w.http->indirizziConsegnati)
        EXPECT_EQ(u.find("servizio_getsfideactive.aspx"), std::string::npos);
    EXPECT_EQ(s.w.app->stage.find("sfida_riga_102"), nullptr);
}

TEST(PaginaSfida, AcceptingKeepsASixtyFourBitHandleWhole) {
    // The service's close handles use all 64 bits; the one the close sends must be the one
    // the list showed.
    for (const std::string handle : {"9223372036854775807", "-8070450532247928831"}) {
        SfidaWorld s;
        s.risposte["servizio_getsfideactive.aspx"] = "<a><ok>True</ok><inviate/><ricevute>" +
                                                     inCorso("30", "yuri", handle, "3a180a1") +
                                                     "</ricevute></a>";
        s.w.goTo("sfida");
        s.tap("sfida_tab2");
        s.tap("sfida_accetta_" + handle);
        EXPECT_EQ(std::to_string(s.st().sfida_id), handle);
        // Read by name, as text, the handle must show the same digits too.
        EXPECT_EQ(statoGet(s.st(), "sfida_id"), handle);
    }
}

}  // namespace
}  // namespace tizzo
