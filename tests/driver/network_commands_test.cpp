/*
 * Checks how the driver shows the app's network use: which requests went out and when, which pages
 * were opened, and when replies arrive. Requests go to a local stub server, but a reply reaches
 * the app at its sending time plus the set latency on the virtual clock, so the results do not
 * depend on real speed. NetRun makes calls as the app would and its callbacks log the virtual time
 * of each reply, which the tests compare with the latency.
 */
#include <gtest/gtest.h>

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

struct NetRun {
    TempDir docs, temp;
    StubServer server;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    // The latency is in virtual milliseconds.
    explicit NetRun(double latency, bool offline = false) {
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        o.platform.latencyMs = latency;
        o.platform.offline = offline;
        // The service and the account site get different bases, so the printed addresses show
        // which one was used.
        o.settings = {{"link_servizi", server.base()}, {"account_site", "http://acc.example/"}};
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
    // A call of the app's service at the current virtual time, as a page would make it.
    void call(const std::string& endpoint, std::vector<std::string> values,
              std::vector<std::string>* log) {
        App& app = driver->app();
        // Runs as an event of the loop, at its current time. The call returns before the reply,
        // which comes while a later script moves the clock, so log must live until then.
        driver->headless().loop.runEvent([&] {
            scope += app.servizio.chiama(endpoint, std::move(values), [this, log](auto& e) {
                log->push_back("t=" + formatNumber(driver->headless().loop.now()) +
                               (e.successo() ? " ok" : " failed"));
            });
        });
    }
    // Declared last and so destroyed before the driver and the server. It holds the calls still
    // open, whose callbacks use this object.
    Scope scope;
};

// Start-up's connectivity check goes out at 0 as well.
TEST(NetworkCommands, RequestsSettleAndUrls) {
    // With a latency of 75, the calls made at 10 and 30 are answered at 85 and 105.
    NetRun r(75);
    r.server.answer("/rovenza/servizio_getlivello.aspx", "<r><a>True</a><b>3</b></r>");
    const std::string base = r.server.base();
    std::vector<std::string> log;
    r.run("wait 10\n");
    r.call("servizio_getlivello.aspx", {"a b"}, &log);
    r.run("wait 20\n");
    r.call("servizio_getlivello.aspx", {"2"}, &log);
    r.driver->headless().loop.runEvent([&] {
        r.scope += r.driver->app().servizio.checkUserFb({{"9", "Ann"}}, [](auto&) {});
        r.driver->app().servizio.apriPagina("recupera_nickname.aspx");
    });
    // Settle moves the clock just to the last reply, 105, and no further. Both lists are emptied
    // when printed, so the second requests and the second urls add nothing. An opened page appears
    // only under urls, and the space in "a b" is sent as a plus.
    EXPECT_EQ(r.run("requests\nsettle\nrequests\nurls\nurls\n"),
              "t=0 GET " + base + "rovenza/test_online.html?c=1\n" + "t=10 GET " + base +
                  "rovenza/servizio_getlivello.aspx?id=a+b\n" + "t=30 GET " + base +
                  "rovenza/servizio_getlivello.aspx?id=2\n" + "t=30 POST " + base +
                  "rovenza/servizio_checkuserfb.aspx body=id1=9&name1=Ann&n=1\n" +
                  "time=105\n"
                  "url http://acc.example/rovenza/recupera_nickname.aspx\n");
    EXPECT_EQ(log, (std::vector<std::string>{"t=85 ok", "t=105 ok"}));
    EXPECT_EQ(r.run("settle\n"), "time=105\n");  // nothing in flight: the clock stays
}

// Going offline changes the outcome but not the timing: the failure arrives after the full latency
// of 50, and the request is still listed.
TEST(NetworkCommands, OfflineFailsAtTheSameVirtualTime) {
    NetRun r(50, true);
    std::vector<std::string> log;
    r.call("servizio_getlivello.aspx", {"1"}, &log);
    EXPECT_EQ(r.run("settle\nrequests\n"),
              "time=50\nt=0 GET " + r.server.base() + "rovenza/test_online.html?c=1\nt=0 GET " +
                  r.server.base() + "rovenza/servizio_getlivello.aspx?id=1\n");
    EXPECT_EQ(log, (std::vector<std::string>{"t=50 failed"}));
    // Nothing reached the server, although two requests were listed.
    EXPECT_TRUE(r.server.requests().empty());
}

TEST(NetworkCommands, BinaryTakesTheNetworkOptions) {
    TempDir dir;
    // Options with the expected status. A latency of 0 is valid, while a negative one, one with a
    // unit and an option without its value give 2. Requests that fail offline do not make the
    // program fail.
    const std::pair<std::vector<std::string>, int> cases[] = {
        {{"--service", "http://127.0.0.1:9/", "--account-site", "http://127.0.0.1:9/", "--latency",
          "20", "--offline"},
         0},
        {{"--latency", "0"}, 0},
        {{"--latency", "-5"}, 2},
        {{"--latency", "12ms"}, 2},
        {{"--service"}, 2},
    };
    for (const auto& [options, status] : cases) {
        auto driver = headlessDriver()
                          .args({"--documents", (dir.path() / "d").string(), "--temp",
                                 (dir.path() / "t").string()})
                          .script("settle\nrequests\nurls\n");
        // Added after the folder options, so a lone --service cannot take one of those as its
        // value.
        for (const auto& o : options) driver.arg(o);
        const auto r = driver.run();
        EXPECT_EQ(r.status, status) << options.front() << " " << r.said();
    }
}

}  // namespace
}  // namespace tizzo
