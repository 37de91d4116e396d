/*
 * Runs the real server over HTTP to check its online test page, its handling of malformed queries
 * and a stop followed by a new start; each test has its own server and database.
 */
#include <gtest/gtest.h>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

TEST(ServizioHttp, TestPageAnswersTrueWithNoStoreAndLogsNoQuery) {
    ServizioDiProva s;
    auto r = s.get("rovenza/test_online.html?c=1");
    EXPECT_EQ(r.stato, 200);
    EXPECT_EQ(r.intestazioni["cache-control"], "no-store");
    auto p = parseRisposta(r.corpo);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->successo());
    // Stopping waits for the process to exit, so the log read next is complete.
    s.ferma();
    auto log = s.log();
    EXPECT_NE(log.find("GET test_online 200 "), std::string::npos) << log;
    EXPECT_EQ(log.find("c=1"), std::string::npos) << log;
}

TEST(ServizioHttp, MalformedRequestsGetTheNegativeAnswerAndTheServerGoesOn) {
    ServizioDiProva s;
    const std::string enorme(2 * 1024 * 1024, 'a');
    // In turn: an escape that isn't hex, a UTF-8 lead byte (C3) without its continuation byte, and
    // a 2 MiB value.
    const std::vector<std::string> targets{"rovenza/test_online.html?c=%zz",
                                           "rovenza/test_online.html?c=%C3%28",
                                           "rovenza/test_online.html?c=" + enorme};
    for (const auto& target : targets) {
        auto r = s.get(target);
        // The refusal is in the parsed body, not in the HTTP status.
        EXPECT_EQ(r.stato, 200) << target.substr(0, 60);
        auto p = parseRisposta(r.corpo);
        ASSERT_TRUE(p) << target.substr(0, 60);
        EXPECT_FALSE(p->successo());
    }
    EXPECT_TRUE(s.chiama("test_online.html", {{"c", "2"}}).successo());
    EXPECT_EQ(s.get("rovenza/nothing_here.aspx").stato, 404);
}

TEST(ServizioHttp, RestartsOnTheSameDatabase) {
    ServizioDiProva s;
    s.ferma();
    s.avvia();
    EXPECT_TRUE(s.chiama("test_online.html", {{"c", "1"}}).successo());
}

}  // namespace
}  // namespace tizzo::prova
