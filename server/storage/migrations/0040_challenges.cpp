#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra challenges(
    "0040_challenges",
    {
        // state: 0 waiting for the challenged player, 1 played, 2 left by the challenger,
        // 3 left by the challenged player (or unanswered for 7 days).
        // A challenge has two handles, both random below 2^31: `id` for the challenger and
        // `answer_id` for the challenged player. Only the second closes it, so the
        // challenger cannot close his own challenge (the close names no player).
        "CREATE TABLE challenges ("
        " id INTEGER PRIMARY KEY CHECK (id BETWEEN 1 AND 2147483647),"
        " answer_id INTEGER NOT NULL UNIQUE CHECK (answer_id BETWEEN 1 AND 2147483647),"
        " challenger INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " challenged INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " score1 INTEGER NOT NULL CHECK (score1 >= 0), score2 INTEGER CHECK (score2 >= 0),"
        " config TEXT NOT NULL, level INTEGER NOT NULL, duration INTEGER NOT NULL,"
        " state INTEGER NOT NULL DEFAULT 0 CHECK (state BETWEEN 0 AND 3),"
        " created_at INTEGER NOT NULL, ended_at INTEGER,"
        // Orders the finished challenges by when they ended, within one second too.
        " ended_seq INTEGER,"
        " CHECK (challenger <> challenged))",
        "CREATE INDEX challenges_challenger ON challenges(challenger, state)",
        "CREATE INDEX challenges_challenged ON challenges(challenged, state)",
        "CREATE INDEX challenges_waiting ON challenges(state, created_at)",
        // The challenge board: one row per player with a finished challenge; seq orders
        // equal points reached in the same second.
        "CREATE TABLE challenge_stats ("
        " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
        " played INTEGER NOT NULL DEFAULT 0, won INTEGER NOT NULL DEFAULT 0,"
        " lost INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
        " reached_at INTEGER NOT NULL, seq INTEGER NOT NULL)",
        "CREATE INDEX challenge_stats_rank ON challenge_stats(points DESC, reached_at, seq)",
        // Keys the service draws once per database; never shown, never logged.
        "CREATE TABLE secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
        "sqlite:INSERT INTO secrets (name, value) VALUES ('alias_key', hex(randomblob(16)))",
        // 128 bits from the server's strong random source (gen_random_uuid), as hex.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over several lines
        "postgres:INSERT INTO secrets (name, value) VALUES ('alias_key', "
        "upper(md5(gen_random_uuid()::text || gen_random_uuid()::text)))",
    });
const Migrazione::Registra coupons(
    "0050_coupons", {
                        // id: an unguessable token, the only thing the client sends to activate it.
                        "CREATE TABLE coupons ("
                        " id TEXT PRIMARY KEY,"
                        " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
                        " title TEXT NOT NULL, picture TEXT NOT NULL,"
                        " hours INTEGER NOT NULL CHECK (hours BETWEEN 1 AND 8784),"
                        " created_at INTEGER NOT NULL, activated_at INTEGER)",
                        "CREATE INDEX coupons_account ON coupons(account_id)",
                    });
}  // namespace
}  // namespace tizzo::server
