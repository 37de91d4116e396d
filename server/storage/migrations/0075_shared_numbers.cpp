#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
// Counters shared by the servers of a database (`prossimoNumero`): sequences on PostgreSQL,
// where several servers end challenges at once and one counter row would make every ending
// wait for the others (the challenges' one goes on from the row kept so far in `meta`);
// SQLite, with one writer, keeps them as `meta` rows.
const Migrazione::Registra sharedNumbers(
    "0075_shared_numbers",
    {
        "postgres:CREATE SEQUENCE challenge_seq",
        // Coupons given in one second are listed in the order they were given.
        "ALTER TABLE coupons ADD COLUMN seq INTEGER",
        "sqlite:UPDATE coupons SET seq = rowid",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over several lines
        "sqlite:INSERT INTO meta (key, value) SELECT 'coupon_seq', COALESCE(MAX(seq), 0) FROM "
        "coupons",
        "postgres:CREATE SEQUENCE coupon_seq",
        "postgres:SELECT setval('challenge_seq', COALESCE((SELECT value FROM meta WHERE key = "
        "'challenge_seq'), 0) + 1, false)",
    });
}  // namespace
}  // namespace tizzo::server
