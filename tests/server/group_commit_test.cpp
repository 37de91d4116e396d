#include <gtest/gtest.h>

#include <string>

#include "storage/sqlite_storage.h"
#include "support/temp_dir.h"

namespace tizzo::server {
namespace {

std::int64_t righe(SqliteStorage& db) {
    std::int64_t n = 0;
    db.leggi([&](Transazione& tx) { n = tx.una("SELECT COUNT(*) FROM t")->intero(0); });
    return n;
}

// In a group, a piece that fails rolls back only itself; nothing is visible to another
// connection before the group commits, and a group given up leaves nothing.
TEST(GroupCommit, AFailingPieceRollsBackOnlyItselfAndNothingShowsBeforeTheCommit) {
    tizzo::testing::TempDir dir;
    const auto file = dir.path() / "g.db";
    SqliteStorage db(file);
    db.scrivi([](Transazione& tx) { tx.esegui("CREATE TABLE t (v INTEGER UNIQUE)"); });
    SqliteStorage lettore(file, SqliteStorage::Accesso::Lettura);

    ASSERT_TRUE(db.iniziaGruppo());
    db.scrivi([](Transazione& tx) { tx.esegui("INSERT INTO t (v) VALUES (1)"); });
    EXPECT_THROW(db.scrivi([](Transazione& tx) {
        tx.esegui("INSERT INTO t (v) VALUES (2)");
        throw Rifiuto("refused half-way");
    }),
                 Rifiuto);
    // A constraint error inside a piece leaves the group going.
    EXPECT_THROW(db.scrivi([](Transazione& tx) { tx.esegui("INSERT INTO t (v) VALUES (1)"); }),
                 ErroreStorage);
    db.scrivi([](Transazione& tx) { tx.esegui("INSERT INTO t (v) VALUES (3)"); });
    EXPECT_EQ(righe(db), 2);  // the group reads its own pieces
    EXPECT_EQ(righe(lettore), 0);
    db.confermaGruppo();
    EXPECT_EQ(righe(lettore), 2);
    std::int64_t somma = 0;
    lettore.leggi([&](Transazione& tx) { somma = tx.una("SELECT SUM(v) FROM t")->intero(0); });
    EXPECT_EQ(somma, 4);

    ASSERT_TRUE(db.iniziaGruppo());
    db.scrivi([](Transazione& tx) { tx.esegui("INSERT INTO t (v) VALUES (9)"); });
    db.annullaGruppo();
    EXPECT_EQ(righe(lettore), 2);
    // Out of a group, each write commits on its own again.
    db.scrivi([](Transazione& tx) { tx.esegui("INSERT INTO t (v) VALUES (10)"); });
    EXPECT_EQ(righe(lettore), 3);
    // A read connection takes no group.
    EXPECT_FALSE(lettore.iniziaGruppo());
}

}  // namespace
}  // namespace tizzo::server
