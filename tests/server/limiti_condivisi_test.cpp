#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/secchi_database.h"
#include "db_di_prova.h"
#include "servizio_di_prova.h"
#include "storage/connessione_db.h"

namespace tizzo::prova {
namespace {

using server::SecchiDatabase;

// The database's bucket refills as the one in memory does, on the seconds the caller passes;
// a second server's object sees the same bucket; takes at once from three connections give
// out exactly the count; a bucket idle for its window is pruned by the next take of its rule.
TEST(SecchiDatabase, OneBucketForEveryServerRefilledAsInMemoryIdleOnesPruned) {
    ServizioDiProva s;
    s.ferma();
    SecchiDatabase a(server::apriStorage(s.db())), b(server::apriStorage(s.db()));
    auto prendi = [](SecchiDatabase& d, std::int64_t ora, const char* dove = "10.0.0.1") {
        return d.prendi("r", 4, 32, dove, ora, true);
    };
    auto guarda = [](SecchiDatabase& d, std::int64_t ora) {
        return d.prendi("r", 4, 32, "10.0.0.1", ora, false);
    };
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(prendi(i % 2 ? a : b, 1000)) << i;
    EXPECT_FALSE(prendi(a, 1000));
    EXPECT_FALSE(guarda(b, 1000));
    EXPECT_TRUE(prendi(a, 1000, "10.0.0.2")) << "another address has its own";
    EXPECT_FALSE(guarda(b, 1007)) << "one comes back every 8 s";
    EXPECT_TRUE(guarda(b, 1008));
    EXPECT_TRUE(guarda(b, 1008)) << "looking takes nothing";
    EXPECT_TRUE(prendi(b, 1008));
    EXPECT_FALSE(prendi(a, 1008));
    EXPECT_FALSE(guarda(a, 500)) << "a clock gone back refills nothing";
    EXPECT_FALSE(guarda(a, 1015)) << "nor moved the bucket's time back";
    EXPECT_TRUE(guarda(a, 1016));
    EXPECT_TRUE(guarda(a, 100'000)) << "never more than the bucket";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(prendi(a, 100'000)) << i;
    EXPECT_FALSE(prendi(b, 100'000));
    EXPECT_TRUE(prendi(b, 100'000, "10.0.0.2"));

    std::atomic<int> presi{0};
    std::vector<std::thread> server;
    for (int k = 0; k < 3; ++k)
        server.emplace_back([&] {
            SecchiDatabase proprio(server::apriStorage(s.db()));
            for (int i = 0; i < 10; ++i)
                if (proprio.prendi("c", 5, 1'000'000, "10.0.0.9", 5000, true)) ++presi;
        });
    for (auto& t : server) t.join();
    EXPECT_EQ(presi.load(), 5);

    // A new server's first take of "r" prunes: 10.0.0.1 and .2 were last seen at 100 000.
    SecchiDatabase c(server::apriStorage(s.db()));
    EXPECT_EQ(valoreDb(s.db(), "SELECT COUNT(*) FROM rate_limits WHERE rule = 'r'"), 2);
    EXPECT_TRUE(prendi(c, 100'031, "10.0.0.3"));
    EXPECT_EQ(valoreDb(s.db(), "SELECT COUNT(*) FROM rate_limits WHERE rule = 'r'"), 3)
        << "still within their window";
    SecchiDatabase d(server::apriStorage(s.db()));
    EXPECT_TRUE(prendi(d, 100'033, "10.0.0.4"));
    EXPECT_EQ(valoreDb(s.db(), "SELECT COUNT(*) FROM rate_limits WHERE rule = 'r'"), 2)
        << "the two idle for 32 s pruned";
    EXPECT_EQ(valoreDb(s.db(), "SELECT COUNT(*) FROM rate_limits WHERE rule = 'c'"), 1);
}

// Two servers of one PostgreSQL database (on SQLite one server takes both's requests): an
// address gets each rule's count once, whichever server answers, sent at once from threads;
// the failed-handle rule refills on the shared service clock.
TEST(LimitiRichieste, AnAddressGetsEachRuleOnceAcrossTheServersOfADatabase) {
    const std::vector<std::string> regole = {"--rate-limit", "login=3/3600", "--rate-limit",
                                             "closesfida=2/3600"};
    ServizioDiProva primo({.argomenti = regole});
    std::unique_ptr<ServizioDiProva> secondo;
    if (ServizioDiProva::suPostgres())
        secondo = std::make_unique<ServizioDiProva>(
            ServizioDiProva::Opzioni{.argomenti = regole, .database = primo.db()});
    auto server = [&](int i) -> ServizioDiProva& { return i % 2 && secondo ? *secondo : primo; };
    primo.registra("vera@rovenza.it", "Vera");

    std::atomic<int> entrati{0};
    std::vector<std::thread> fili;
    for (int k = 0; k < 4; ++k)
        fili.emplace_back([&, k] {
            for (int i = 0; i < 3; ++i)
                if (server(k + i)
                        .chiamaDa("127.0.0.5", "servizio_login_sfide.aspx",
                                  parametriLogin("vera@rovenza.it", "Vera"))
                        .successo())
                    ++entrati;
        });
    for (auto& t : fili) t.join();
    EXPECT_EQ(entrati.load(), 3) << "12 logins of one address";

    auto chiudi = [&](int i) {
        return server(i)
            .chiamaDa("127.0.0.6", "servizio_closesfida.aspx",
                      {{"idsfida", "123456789"}, {"score2", "10"}})
            .successo();
    };
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(chiudi(i));
    ASSERT_EQ(primo.admin({"clock", "advance", "1800"}), 0);  // one back
    for (int i = 0; i < 2; ++i) EXPECT_FALSE(chiudi(i + 1));

    primo.ferma();
    if (secondo) secondo->ferma();
    std::uint64_t ignoti = 0, oltre = 0;
    for (const auto* s : {&primo, secondo.get()}) {
        if (!s) continue;
        ignoti += contato(s->log(), "closesfida unknown handle");
        oltre += contato(s->log(), "rate limit closesfida");
    }
    EXPECT_EQ(ignoti, 3u) << "two, then one refilled";
    EXPECT_EQ(oltre, 3u);
}

}  // namespace
}  // namespace tizzo::prova
