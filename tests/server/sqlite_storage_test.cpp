#include "storage/sqlite_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tizzo::server {
namespace {

// A file that is no database makes the engine fail while it sets the connection up; the
// connection it opened must close all the same (the sanitized build reports any leak).
TEST(SqliteStorage, ABrokenDatabaseFileIsRefusedAndItsConnectionClosed) {
    tizzo::testing::TempDir dir;
    struct Caso {
        const char* nome;
        std::string contenuto;
    };
    const Caso casi[] = {
        {"garbage", std::string(8192, 'x')},
        {"header only", std::string("SQLite format 3\0", 16) + std::string(84, '\xff')},
        {"torn header", std::string("SQLite format 3\0", 16) + std::string(4000, '\0')},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto file = dir.path() / "broken.db";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.contenuto;
        EXPECT_THROW(SqliteStorage s(file), ErroreStorage);
    }
    // A path that cannot be opened at all fails in the open itself.
    EXPECT_THROW(SqliteStorage s(dir.path() / "missing" / "x.db"), ErroreStorage);
}

// A read connection reads the last commit while another connection holds the write lock,
// and refuses to write.
TEST(SqliteStorage, AReadConnectionNeverWaitsForTheWriterAndNeverWrites) {
    tizzo::testing::TempDir dir;
    const auto file = dir.path() / "service.db";
    SqliteStorage scrittore(file);
    scrittore.scrivi([](Transazione& tx) {
        tx.esegui("CREATE TABLE t (v INTEGER)");
        tx.esegui("INSERT INTO t VALUES (1)");
    });
    SqliteStorage lettore(file, SqliteStorage::Accesso::Lettura);
    scrittore.scrivi([&](Transazione& tx) {
        tx.esegui("UPDATE t SET v = 2");
        std::int64_t visto = 0;
        lettore.leggi([&](Transazione& r) { visto = r.una("SELECT v FROM t")->intero(0); });
        EXPECT_EQ(visto, 1);  // the last commit, at once
    });
    EXPECT_THROW(lettore.scrivi([](Transazione& tx) { tx.esegui("UPDATE t SET v = 3"); }),
                 ErroreStorage);
    EXPECT_THROW(lettore.leggi([](Transazione& tx) { tx.esegui("UPDATE t SET v = 3"); }),
                 ErroreStorage);
    std::int64_t v = 0;
    scrittore.leggi([&](Transazione& tx) { v = tx.una("SELECT v FROM t")->intero(0); });
    EXPECT_EQ(v, 2);
}

}  // namespace
}  // namespace tizzo::server
