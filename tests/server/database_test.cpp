#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "servizio_di_prova.h"
#include "storage/sqlite_storage.h"
#include "support/program_run.h"

namespace tizzo::prova {
namespace {

// The second server, run to its end (a time limit only in case it serves instead).
testing::RunResult secondoServer(const std::filesystem::path& db) {
    return testing::ProgramRun(ServizioDiProva::binario().string())
        .args({"--db", db.string(), "--listen", "127.0.0.1:0"})
        .timeLimit(std::chrono::seconds(20))
        .run();
}

// Two servers on one SQLite file would each keep a board index of their own. The second
// refuses to start with a line that says why; the operator's command still works beside the
// running server, and once the first stops another may start.
TEST(Database, ASecondServerOnTheSameFileRefusesToStart) {
    if (ServizioDiProva::suPostgres())
        GTEST_SKIP() << "SQLite only: the servers of a PostgreSQL database share it";
    ServizioDiProva s;
    const std::string id = s.registra("uno@rovenza.it", "Uno");
    const auto secondo = secondoServer(s.db());
    EXPECT_EQ(secondo.status, 1) << secondo.said();
    EXPECT_NE(secondo.err.find("another server is running on"), std::string::npos)
        << secondo.said();
    // The same file under another name is the same database.
    std::filesystem::create_symlink(s.db(), s.cartella() / "alias.db");
    const auto perLink = secondoServer(s.cartella() / "alias.db");
    EXPECT_EQ(perLink.status, 1) << perLink.said();

    std::string giocatori;
    EXPECT_EQ(s.admin({"players"}, &giocatori), 0);
    EXPECT_NE(giocatori.find("Uno"), std::string::npos) << giocatori;
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", id}}).successo());

    s.ferma();
    s.avvia();
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", id}}).successo());
}

// Another process holds the write lock: every writer of the server waits for it (up to its
// busy timeout of 10 s), and reads must not queue behind them.
TEST(Database, ReadsAreAnsweredWhileAnotherProcessHoldsTheWriteLock) {
    if (ServizioDiProva::suPostgres())
        GTEST_SKIP() << "SQLite only: its database-wide write lock and WAL read connections";
    ServizioDiProva s;
    const std::string id = s.registra("lettore@rovenza.it", "Lettore");
    ASSERT_TRUE(
        s.chiama("servizio_setpunteggio_v3.aspx",
                 {{"id", id}, {"punteggio", "420"}, {"key", s.firma(420)}, {"concorso", "0"}})
            .successo());

    std::promise<void> preso, rilascia;
    std::thread scrittore([&] {
        server::SqliteStorage db(s.db());
        db.scrivi([&](server::Transazione& tx) {
            tx.esegui("UPDATE meta SET value = value WHERE key = 'test_clock'");
            preso.set_value();
            rilascia.get_future().wait();
        });
    });
    preso.get_future().wait();
    // More writes than the server has writers, all waiting for the lock.
    std::vector<std::thread> scritture;
    for (int i = 0; i < 6; ++i)
        scritture.emplace_back([&, i] {
            s.chiama("servizio_setpunteggio_v3.aspx", {{"id", id},
                                                       {"punteggio", std::to_string(500 + i)},
                                                       {"key", s.firma(500 + i)},
                                                       {"concorso", "0"}});
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // they are queued first

    auto bordo = std::async(std::launch::async, [&] {
        return s.chiama("servizio_getclassifica_v3.aspx",
                        {{"n", "10"}, {"id", id}, {"concorso", "0"}});
    });
    auto livello = std::async(std::launch::async, [&] {
        return s.chiama("servizio_getlivello.aspx", {{"id", id}});
    });
    // Only a guard against a hang: the writers' busy timeout is 10 s.
    const bool pronte = bordo.wait_for(std::chrono::seconds(8)) == std::future_status::ready &&
                        livello.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
    rilascia.set_value();
    scrittore.join();
    for (auto& t : scritture) t.join();
    ASSERT_TRUE(pronte) << "reads waited behind the writers";
    const auto b = bordo.get();
    ASSERT_TRUE(b.figlio(2));
    EXPECT_EQ(b.figlio(2)->valore(4), "420");
    EXPECT_TRUE(livello.get().successo());
}

}  // namespace
}  // namespace tizzo::prova
