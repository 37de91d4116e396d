/*
 * Runs the driver on short command scripts and compares what it prints, times and requests
 * included, with exact text. Sessione fills a documents folder and a loopback stub service first
 * and builds the driver last, so start-up already meets both. Its run returns the output of one
 * script only, while the driver, its clock and its page carry over to the next run of the same
 * test. The last test goes through headlessDriver instead, with command-line arguments and an exit
 * status.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver/driver.h"
#include "support/app_fixture.h"
#include "support/program_run.h"
#include "support/stub_server.h"

namespace tizzo {
namespace {

using testing::headlessDriver;
using testing::StubServer;
using testing::TempDir;

// The driver gets this as score_suffix. The key literal in the score request expected below goes
// with this value, so the two change together.
const char* const kSuffisso = "AB12cd34";

// Each value becomes one v element in the order given, so {"True", "1"} ends as
// <v>True</v><v>1</v>. Nothing is escaped: a value must not hold < or &.
std::string risposta(const std::vector<std::string>& figli) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><risposta>";
    for (auto& f : figli) s += "<v>" + f + "</v>";
    return s + "</risposta>";
}

// The driver in this process against a stub service on loopback.
struct Sessione {
    // The driver is declared last and so destroyed first, while the folders, the stub and the
    // stream it was given still exist.
    TempDir docs, temp;
    StubServer stub;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    explicit Sessione(bool offline = false, const std::map<std::string, std::string>& files = {},
                      std::uint64_t seed = 1) {
        stub.answer("/rovenza/test_online.html", risposta({"True"}));
        stub.answer("/rovenza/servizio_getconcorsoattivo.aspx", risposta({"False", "0"}));
        stub.answer("/rovenza/servizio_getlivello.aspx", risposta({"True", "1"}));
        // The 2 is the level that the win test expects in user_livello after its score is sent;
        // servizio_getlivello answers 1.
        stub.answer("/rovenza/servizio_setpunteggio_v3.aspx", risposta({"True", "2"}));
        std::ofstream(docs.path() / "vers_sfide.txt") << "True";
        // Each temporary stream closes its file at the end of the statement, so the contents are
        // on disk before the driver is built. An entry named vers_sfide.txt would overwrite the
        // one just written.
        for (auto& [name, content] : files) std::ofstream(docs.path() / name) << content;
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        o.platform.seed = seed;
        o.platform.offline = offline;
        o.settings = {{"link_servizi", stub.base()}, {"score_suffix", kSuffisso}};
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        // Drops the text of the previous script; the driver itself is not reset.
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
    std::string base() const { return stub.base(); }
};

TEST(OnlineDriver, StartUpOpensHomeWithoutTheWipeAndPollsTheContestEveryFiveSeconds) {
    Sessione s;
    const std::string b = s.base();
    // The waits add up to 99 + 1 + 10000 = 10100 ms, so the poll due at exactly 10100 is still in
    // the list. The five-second rhythm counts from the request at 100, when the home page opens.
    EXPECT_EQ(s.run("wait 99\npage\nwait 1\npage\nfind stacco\nwait 10000\nrequests\n"),
              "page=none\npage=home\nstacco x=658 y=320 alpha=0 visible=true\n"
              "t=0 GET " +
                  b +
                  "rovenza/test_online.html?c=1\n"
                  "t=50 GET " +
                  b +
                  "rovenza/servizio_getconcorsoattivo.aspx?ver=3\n"
                  "t=100 GET " +
                  b +
                  "rovenza/servizio_getconcorsoattivo.aspx?ver=3\n"
                  "t=5100 GET " +
                  b +
                  "rovenza/servizio_getconcorsoattivo.aspx?ver=3\n"
                  "t=10100 GET " +
                  b + "rovenza/servizio_getconcorsoattivo.aspx?ver=3\n");
    EXPECT_EQ(s.run("alert\n"), "alert none\n");
}

TEST(OnlineDriver, OfflineStartUpWarnsOnABlackScreenAndOnlyTheWarningLeadsHome) {
    Sessione s(true);
    // The page opens 1301 ms after the button is pressed, not at the press. The 30000 ms that
    // follow would hold about six polls at five seconds each, yet only the first connection test
    // is listed.
    EXPECT_EQ(s.run("settle\npage\nalert\npress 1\nwait 1300\npage\nwait 1\npage\n"
                    "wait 30000\nrequests\nstate concorsoAttivo\nstate online\n"),
              "time=50\npage=none\n"
              "alert Errore di connessione | Connessione internet non disponibile. Collegati con "
              "un wifi o attiva il traffico dati. | Torna alla Home\n"
              "page=none\npage=home\n"
              "t=0 GET " +
                  s.base() +
                  "rovenza/test_online.html?c=1\n"
                  "concorsoAttivo=false\nonline=false\n");
}

TEST(OnlineDriver, ASignedInWinOfLevelOneSendsTheScoreWithItsBonusAndTakesTheNewLevel) {
    // id.txt supplies the id=77 of the score request, and the fixed seed makes the drawn orders,
    // and so the score, repeatable.
    Sessione s(false, {{"id.txt", "77"}}, 7);
    s.run("settle\nrequests\n");
    const std::string giocata = s.run("goto gioco\nwait 1400\nautoplay\nstate punteggio\n");
    EXPECT_NE(giocata.find("ended page=finaleok\n"), std::string::npos) << giocata;
    // Nine perfect orders against a target of two: 900 and the top tier's 300.
    EXPECT_NE(giocata.find("punteggio=1200\n"), std::string::npos) << giocata;
    // Settling first gives the score request and its answer time to finish before the level is
    // printed.
    const std::string inviate = s.run("settle\nrequests\nstate user_livello\n");
    EXPECT_NE(inviate.find(" GET " + s.base() +
                           "rovenza/servizio_setpunteggio_v3.aspx?id=77&punteggio=1200"
                           "&key=737EE3FFF13F12F9D145111121B05B99&concorso=0\n"),
              std::string::npos)
        << inviate;
    EXPECT_NE(inviate.find("user_livello=2\n"), std::string::npos) << inviate;
}

// The banner moves on display frames: the push comes at 349 ms so that 401 ms later is the
// frame at 750 ms; 2400 ms after it falls between frames, so the last look is at the next one.
TEST(OnlineDriver, AChallengeNotificationOnTheHomePage) {
    Sessione s;
    // The clock runs 150 + 199 = 349 for the push, then 750, 2349 and 2750. At 2349, 2000 ms after
    // the push, the banner is still down at y=50.
    EXPECT_EQ(s.run("settle\nwait 199\npush 1 Nuova sfida\ntime\nstate notifiche\n"
                    "file notifiche.txt\nfind bannerNotifica\nwait 401\nfind bannerNotifica\n"
                    "text bannerTesto\nwait 1599\nfind bannerNotifica\nwait 401\n"
                    "find bannerNotifica\ntime\n"),
              "time=150\ntime=349\nnotifiche=1\nnotifiche.txt=1\n"
              "bannerNotifica x=0 y=-200 alpha=1 visible=true\n"
              "bannerNotifica x=0 y=50 alpha=1 visible=true\n"
              "bannerTesto text=\"Nuova sfida\"\n"
              "bannerNotifica x=0 y=50 alpha=1 visible=true\n"
              "bannerNotifica x=0 y=-200 alpha=1 visible=true\ntime=2750\n");
}

TEST(OnlineDriver, LaunchedByAChallengeNotificationTheFirstPageIsTheChallengePage) {
    TempDir docs, temp;
    StubServer stub;
    stub.answer("/rovenza/test_online.html", risposta({"True"}));
    stub.answer("/rovenza/servizio_getconcorsoattivo.aspx", risposta({"False", "0"}));
    std::ofstream(docs.path() / "vers_sfide.txt") << "True";
    // Only the first colon of the launch argument separates: "3:Sfida conclusa: hai vinto" gives
    // the banner "Sfida conclusa: hai vinto", its own colon kept.
    const auto r =
        headlessDriver()
            .args({"--documents", docs.path().string(), "--temp", temp.path().string(), "--service",
                   stub.base(), "--launch-push", "3:Sfida conclusa: hai vinto"})
            .script("settle\npage\nstate notifiche\ntext bannerTesto\n")
            .run();
    ASSERT_EQ(r.status, 0) << r.said();
    // The challenge page clears the counter as it opens.
    EXPECT_EQ(
        r.out,
        "time=150\npage=sfida\nnotifiche=0\nbannerTesto text=\"Sfida conclusa: hai vinto\"\n");
}

}  // namespace
}  // namespace tizzo
