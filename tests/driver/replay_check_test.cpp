/*
 * Plays a classic game through the driver and judges it by the requests the stub service received,
 * not by the printed output. Session::to picks out the requests to one path together with their
 * place among all requests, which is how the order of log and score is proved. The uploaded body
 * is decoded again to check the seed, mode and level inside it. The last test calls
 * parseReplaySeed directly on good and damaged answers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver/driver.h"
#include "rules/firma_punteggio.h"
#include "rules/replay/replay_log.h"
#include "service/replay_calls.h"
#include "support/stub_server.h"
#include "support/temp_dir.h"

namespace tizzo {
namespace {

using testing::StubServer;
using testing::TempDir;

// Given to the driver and to uploadKey alike, so the expected key is computed in the test and not
// written out.
const char* const kSuffix = "RP12ab";

std::string answer(const std::vector<std::string>& values) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><risposta>";
    for (auto& v : values) s += "<v>" + v + "</v>";
    return s + "</risposta>";
}

// A signed-in player's classic game against a stub service: the seed asked for before the
// game and used, the log sent before the score, signed as the score is.
struct Session {
    TempDir docs, temp;
    StubServer stub;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    Session() {
        stub.answer("/rovenza/test_online.html", answer({"True"}));
        stub.answer("/rovenza/servizio_getconcorsoattivo.aspx", answer({"False", "0"}));
        // This 4 is the level the decoded log must carry.
        stub.answer("/rovenza/servizio_getlivello.aspx", answer({"True", "4"}));
        stub.answer("/rovenza/servizio_setpunteggio_v3.aspx", answer({"True", "4"}));
        stub.answer("/rovenza/replay_log.aspx", answer({"True"}));
        std::ofstream(docs.path() / "vers_sfide.txt") << "True";
        // The id that the seed request and the log upload must both send.
        std::ofstream(docs.path() / "id.txt") << "42";
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        o.settings = {{"link_servizi", stub.base()}, {"score_suffix", kSuffix}};
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
    // The requests to `path`, in order, with the index of each among all requests.
    std::vector<std::pair<std::size_t, StubServer::Request>> to(const std::string& path) const {
        std::vector<std::pair<std::size_t, StubServer::Request>> found;
        const auto all = stub.requests();
        // The index counts requests to every path, so indexes from two separate calls can be
        // compared to tell which request came first.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].path == path) found.emplace_back(i, all[i]);
        return found;
    }
};

// The first wait leaves time for start-up and the seed request before the game opens, the last one
// for the log and the score to go out.
const char* const kGame = "wait 2000\ngoto gioco\nwait 1400\nautoplay\nwait 3000\n";

TEST(ReplayCheck, AClassicGamePlaysOnTheServicesSeedAndSendsItsLogBeforeTheScore) {
    Session s;
    // This seed is 2^64 - 59. It does not fit a signed 64-bit integer and a double would round it,
    // so only an exact unsigned path brings it back unchanged in the log.
    s.stub.answer("/rovenza/replay_seed.aspx",
                  "<?xml version=\"1.0\"?><seed>18446744073709551557</seed>");
    s.run(kGame);
    const auto seeds = s.to("/rovenza/replay_seed.aspx");
    // Stops the test here if the count is wrong, since the next line reads element 0.
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0].second.params.at("id"), "42");
    const auto logs = s.to("/rovenza/replay_log.aspx");
    const auto scores = s.to("/rovenza/servizio_setpunteggio_v3.aspx");
    ASSERT_EQ(logs.size(), 1u);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_LT(logs[0].first, scores[0].first) << "the log goes first";
    const auto& up = logs[0].second;
    EXPECT_EQ(up.method, "POST");
    EXPECT_EQ(up.contentType, "application/octet-stream");
    EXPECT_EQ(up.params.at("id"), "42");
    EXPECT_EQ(up.params.at("kind"), "classic");
    const std::vector<std::uint8_t> body(up.body.begin(), up.body.end());
    // The key covers the id, the kind and the hash of the body as received, so a log altered after
    // signing would no longer match.
    EXPECT_EQ(
        up.params.at("key"),
        replay::uploadKey("42", "classic", replay::sha256Hex(body.data(), body.size()), kSuffix));
    const auto log = replay::decode(body);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->mode, replay::Mode::Classic);
    EXPECT_EQ(log->seed, 18446744073709551557ULL);
    EXPECT_EQ(log->level, 4);
}

// No seed (the service down for it, or a damaged answer), or the upload refused: the game
// draws its own seed, and the score is sent all the same.
TEST(ReplayCheck, WithoutASeedOrAnUploadTheScoreStillGoes) {
    Session s;
    // A reader that stopped at the x would take 12 as the seed; the last check of this test rules
    // that out.
    s.stub.answer("/rovenza/replay_seed.aspx", "<seed>12x</seed>");
    s.stub.answer("/rovenza/replay_log.aspx", "no", 500);
    s.run(kGame);
    ASSERT_EQ(s.to("/rovenza/replay_log.aspx").size(), 1u);
    EXPECT_EQ(s.to("/rovenza/servizio_setpunteggio_v3.aspx").size(), 1u);
    const std::string body = s.to("/rovenza/replay_log.aspx")[0].second.body;
    const auto log = replay::decode(std::vector<std::uint8_t>(body.begin(), body.end()));
    ASSERT_TRUE(log);
    EXPECT_NE(log->seed, 12u);
}

TEST(ReplayCheck, SeedAnswersAreReadStrictly) {
    // Zero is a valid seed and must stay distinct from a failed read.
    EXPECT_EQ(parseReplaySeed("<seed>0</seed>"), 0u);
    // The largest accepted value is 2^64 - 1; the list below has the next number,
    // 18446744073709551616, which must be refused and not wrap to 0.
    EXPECT_EQ(parseReplaySeed("<r><seed>18446744073709551615</seed></r>"), 18446744073709551615ULL);
    for (const char* bad :
         {"", "<seed></seed>", "<seed>-1</seed>", "<seed>18446744073709551616</seed>",
          "<seed> 5</seed>", "<seed>5", "<other>5</other>"})
        EXPECT_FALSE(parseReplaySeed(bad)) << bad;
}

}  // namespace
}  // namespace tizzo
