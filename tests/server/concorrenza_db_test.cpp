#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db_di_prova.h"
#include "servizio_di_prova.h"
#include "storage/migrazioni.h"
#include "storage/postgres_storage.h"
#include "support/program_run.h"

namespace tizzo::prova {
namespace {

// Every request of `fili` threads at once (each waits for all to be ready), one server each
// in turn: the servers of one PostgreSQL database, or the one server of a SQLite file.
template <typename Fn>
void tuttiInsieme(int fili, Fn fn) {
    std::promise<void> via;
    std::shared_future<void> segnale = via.get_future().share();
    std::vector<std::thread> t;
    for (int i = 0; i < fili; ++i)
        t.emplace_back([&, i] {
            segnale.wait();
            fn(i);
        });
    via.set_value();
    for (auto& x : t) x.join();
}

// The second server sends its statements unnamed, as it would through pgbouncer in
// transaction mode.
struct DueServer {
    ServizioDiProva primo;
    std::unique_ptr<ServizioDiProva> secondo;
    DueServer() {
        if (ServizioDiProva::suPostgres())
            secondo = std::make_unique<ServizioDiProva>(
                ServizioDiProva::Opzioni{.database = primo.db() + "?pool_mode=transaction"});
    }
    ServizioDiProva& server(int i) { return i % 2 == 1 && secondo ? *secondo : primo; }
    // Stops both and says how often their write transactions ran again (PostgreSQL only).
    void fermaEContaRiesecuzioni() {
        primo.ferma();
        if (!secondo) return;
        secondo->ferma();
        const std::string riga = "write transactions run again after a race: ";
        long long n = 0;
        for (const auto* s : {&primo, secondo.get()}) {
            const std::string log = s->log();
            const auto p = log.rfind(riga);
            ASSERT_NE(p, std::string::npos) << log;
            n += std::stoll(log.substr(p + riga.size()));
        }
        ::testing::Test::RecordProperty("serialization_reruns", std::to_string(n));
        std::cout << "write transactions run again after a race, both servers: " << n << "\n";
    }
};

// 200 and 150 for one player at the same moment, on two servers: the stored best is 200
// whichever commits last, and the board says so. Many players, so that the two submissions
// of some of them really meet.
TEST(ConcorrenzaDb, TwoScoresAtOnceKeepTheHigherBest) {
    DueServer d;
    constexpr int kGiocatori = 12;
    for (int g = 0; g < kGiocatori; ++g) {
        const std::string id =
            d.primo.registra("g" + std::to_string(g) + "@rovenza.it", "Gara " + std::to_string(g));
        // One element per thread (a vector<bool> would pack both into one word).
        std::array<bool, 2> accettato{};
        tuttiInsieme(2, [&](int i) {
            const long long punti = i == 0 ? 200 : 150;
            auto& s = d.server(i);
            accettato[static_cast<std::size_t>(i)] =
                s.chiama("servizio_setpunteggio_v3.aspx", {{"id", id},
                                                           {"punteggio", std::to_string(punti)},
                                                           {"key", s.firma(punti)},
                                                           {"concorso", "0"}})
                    .successo();
        });
        EXPECT_TRUE(accettato[0] && accettato[1]) << "player " << g;
        EXPECT_EQ(
            valoreDb(d.primo.db(),
                     "SELECT score FROM best_scores WHERE contest = 0 AND account_id = " + id),
            200)
            << "player " << g;
        EXPECT_EQ(valoreDb(d.primo.db(),
                           "SELECT COUNT(*) FROM score_submissions WHERE account_id = " + id),
                  2);
    }
    d.fermaEContaRiesecuzioni();
}

// One nickname or one e-mail asked by several devices at once, on two servers: one account,
// and every other device gets the refusal code of what was taken (6 nickname, 5 e-mail),
// never a storage error.
TEST(ConcorrenzaDb, SimultaneousRegistrationsOfOneNameOrMailGetTheirRefusalCodes) {
    DueServer d;
    constexpr int kFili = 6;
    struct Caso {
        const char* cosa;
        std::string codice;
        std::string (*mail)(int);
        std::string (*nick)(int);
    };
    const Caso casi[] = {
        {"nickname", "6", [](int i) { return "n" + std::to_string(i) + "@rovenza.it"; },
         [](int) { return std::string("Stesso Nick"); }},
        {"e-mail", "5", [](int) { return std::string("stessa@rovenza.it"); },
         [](int i) { return "Nick " + std::to_string(i); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cosa);
        std::vector<std::string> risposte(kFili);
        tuttiInsieme(kFili, [&](int i) {
            auto r = d.server(i).chiama("servizio_registrati_sfide.aspx", {{"mail", c.mail(i)},
                                                                           {"nick", c.nick(i)},
                                                                           {"privacy1", "1"},
                                                                           {"privacy2", "0"},
                                                                           {"tipo", "1"},
                                                                           {"deviceToken", ""},
                                                                           {"deviceType", "0"},
                                                                           {"udid", ""}});
            risposte[static_cast<std::size_t>(i)] =
                r.name == "unparsed" ? "unparsed" : (r.successo() ? "ok" : r.valore(2));
        });
        int ok = 0, rifiutati = 0;
        for (const auto& r : risposte) {
            ok += r == "ok" ? 1 : 0;
            rifiutati += r == c.codice ? 1 : 0;
        }
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(rifiutati, kFili - 1);
    }
    EXPECT_EQ(valoreDb(d.primo.db(), "SELECT COUNT(*) FROM accounts"), 2);
    d.fermaEContaRiesecuzioni();
}

// A write transaction that loses a race on PostgreSQL runs again, whole, and sees the
// winner's commit: the read-then-write of both ends up counted twice, never once.
TEST(ConcorrenzaDb, ASerializationFailureRunsTheWholeTransactionAgain) {
    if (!ServizioDiProva::suPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has one writer";
    ServizioDiProva s;
    s.ferma();
    using server::PostgresStorage;
    using server::Transazione;
    PostgresStorage a(s.db()), b(s.db());
    a.scrivi([](Transazione& tx) {
        tx.esegui("CREATE TABLE contatore (k BIGINT PRIMARY KEY, v BIGINT NOT NULL)");
        tx.esegui("INSERT INTO contatore (k, v) VALUES (1, 0)");
    });
    const auto prima = PostgresStorage::riesecuzioni();
    std::promise<void> letto, scritto;
    int tentativi = 0;
    std::thread perdente([&] {
        a.scrivi([&](Transazione& tx) {
            ++tentativi;
            const auto v = tx.una("SELECT v FROM contatore WHERE k = 1")->intero(0);
            if (tentativi == 1) {
                letto.set_value();
                scritto.get_future().wait();
            }
            tx.esegui("UPDATE contatore SET v = ? WHERE k = 1", {v + 1});
        });
    });
    letto.get_future().wait();
    b.scrivi([](Transazione& tx) { tx.esegui("UPDATE contatore SET v = v + 1 WHERE k = 1"); });
    scritto.set_value();
    perdente.join();
    EXPECT_EQ(tentativi, 2);
    EXPECT_EQ(valoreDb(s.db(), "SELECT v FROM contatore WHERE k = 1"), 2);
    EXPECT_EQ(PostgresStorage::riesecuzioni(), prima + 1);
}

// Servers started together on a new database: each step of the schema is applied once.
TEST(ConcorrenzaDb, ServersStartingTogetherApplyEachSchemaStepOnce) {
    if (!ServizioDiProva::suPostgres())
        GTEST_SKIP() << "PostgreSQL only: a SQLite file has one server";
    ServizioDiProva s;
    s.ferma();
    server::PostgresStorage(s.db()).scrivi([](server::Transazione& tx) {
        tx.esegui("DROP SCHEMA public CASCADE");
        tx.esegui("CREATE SCHEMA public");
    });
    std::vector<int> applicati(4);
    tuttiInsieme(4, [&](int i) {
        server::PostgresStorage db(s.db());
        applicati[static_cast<std::size_t>(i)] = server::applicaMigrazioni(db);
    });
    int totale = 0;
    for (int n : applicati) totale += n;
    EXPECT_EQ(totale, static_cast<int>(server::migrazioni().size()));
    EXPECT_EQ(valoreDb(s.db(), "SELECT COUNT(*) FROM schema_migrations"), totale);
    s.avvia();
    EXPECT_NO_THROW(s.registra("dopo@rovenza.it", "Dopo"));
}

// The test clock is the database's: a server started later without --test-clock (beside the
// first on PostgreSQL, after it on a SQLite file) neither turns it off nor runs on its own
// host's clock, so the operator's advance moves every server's rate window.
TEST(ConcorrenzaDb, AServerStartedWithoutTheTestClockRunsOnTheDatabasesOne) {
    ServizioDiProva primo;
    const std::string id = primo.registra("orologio@rovenza.it", "Orologio");
    if (!ServizioDiProva::suPostgres()) primo.ferma();
    ServizioDiProva secondo(
        ServizioDiProva::Opzioni{.orologioDiProva = false, .database = primo.db()});
    auto invia = [&](long long punti) {
        return secondo
            .chiama("servizio_setpunteggio_v3.aspx", {{"id", id},
                                                      {"punteggio", std::to_string(punti)},
                                                      {"key", secondo.firma(punti)},
                                                      {"concorso", "0"}})
            .successo();
    };
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(invia(100 + i));
    EXPECT_FALSE(invia(200)) << "the rate window is full";
    std::string out;
    ASSERT_EQ(secondo.admin({"clock", "advance", "601"}, &out), 0) << out;
    EXPECT_TRUE(invia(300)) << "the window passed on the database's test clock";
}

// The operator's backup of a running server holds the whole database: restored (a SQLite
// file as it is, a PostgreSQL dump by pg_restore into an empty database) it reads the same.
TEST(ConcorrenzaDb, ABackupRestoredReadsTheSameAsTheDatabase) {
    ServizioDiProva s;
    const std::string id = s.registra("copia@rovenza.it", "Copia");
    ASSERT_TRUE(
        s.chiama("servizio_setpunteggio_v3.aspx",
                 {{"id", id}, {"punteggio", "321"}, {"key", s.firma(321)}, {"concorso", "0"}})
            .successo());
    const auto file = s.cartella() / "copia.backup";
    std::string out;
    ASSERT_EQ(s.admin({"backup", file.string()}, &out), 0) << out;
    std::string copia = file.string();
    std::unique_ptr<ServizioDiProva> altro;
    if (ServizioDiProva::suPostgres()) {
        altro = std::make_unique<ServizioDiProva>();
        altro->ferma();
        server::PostgresStorage(altro->db()).scrivi([](server::Transazione& tx) {
            tx.esegui("DROP SCHEMA public CASCADE");
            tx.esegui("CREATE SCHEMA public");
        });
        const auto r = tizzo::testing::ProgramRun("/usr/lib/postgresql/15/bin/pg_restore")
                           .args({"--no-owner", "--dbname=" + altro->db(), file.string()})
                           .timeLimit(std::chrono::seconds(60))
                           .run();
        ASSERT_EQ(r.status, 0) << r.said();
        copia = altro->db();
    }
    s.ferma();
    const std::string originale = dumpDb(s.db());
    EXPECT_NE(originale.find("Copia"), std::string::npos);
    EXPECT_EQ(dumpDb(copia), originale);
}

}  // namespace
}  // namespace tizzo::prova
