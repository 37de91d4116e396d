#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
// Handles of 64 random bits (signed, never 0): the closing request carries nothing else, so
// a handle below 2^31 could be guessed. SQLite cannot change a CHECK, so the table is made
// again with the same columns and indexes; the handles already given stay valid.
const Migrazione::Registra handles(
    "0060_challenge_handles",
    {
        "CREATE TABLE challenges_new ("
        " id INTEGER PRIMARY KEY CHECK (id <> 0),"
        " answer_id INTEGER NOT NULL UNIQUE CHECK (answer_id <> 0),"
        " challenger INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " challenged INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " score1 INTEGER NOT NULL CHECK (score1 >= 0), score2 INTEGER CHECK (score2 >= 0),"
        " config TEXT NOT NULL, level INTEGER NOT NULL, duration INTEGER NOT NULL,"
        " state INTEGER NOT NULL DEFAULT 0 CHECK (state BETWEEN 0 AND 3),"
        " created_at INTEGER NOT NULL, ended_at INTEGER,"
        " ended_seq INTEGER,"
        " CHECK (challenger <> challenged))",
        "INSERT INTO challenges_new (id, answer_id, challenger, challenged, score1, score2, "
        "config, level, duration, state, created_at, ended_at, ended_seq) "
        "SELECT id, answer_id, challenger, challenged, score1, score2, config, level, duration, "
        "state, created_at, ended_at, ended_seq FROM challenges",
        "DROP TABLE challenges",
        "ALTER TABLE challenges_new RENAME TO challenges",
        "CREATE INDEX challenges_challenger ON challenges(challenger, state)",
        "CREATE INDEX challenges_challenged ON challenges(challenged, state)",
        "CREATE INDEX challenges_waiting ON challenges(state, created_at)",
    });
}  // namespace
}  // namespace tizzo::server
