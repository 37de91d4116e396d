#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra scores(
    "0020_scores",
    {
        // Each player's best per board (contest 0 is the general board); seq orders equal
        // scores reached in the same second.
        "CREATE TABLE best_scores ("
        " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " contest INTEGER NOT NULL,"
        " score INTEGER NOT NULL, reached_at INTEGER NOT NULL, seq INTEGER NOT NULL,"
        " PRIMARY KEY (account_id, contest))",
        // Accepted submissions of the recent past: the rate limit and the level's duplicates.
        "CREATE TABLE score_submissions ("
        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " score INTEGER NOT NULL, at INTEGER NOT NULL)",
        "CREATE INDEX score_submissions_account ON score_submissions(account_id, at)",
    });
const Migrazione::Registra contests(
    "0030_contests", {
                         "CREATE TABLE contests ("
                         " number INTEGER PRIMARY KEY CHECK (number > 0),"
                         " type INTEGER NOT NULL CHECK (type BETWEEN 1 AND 3),"
                         " picture TEXT NOT NULL,"
                         " starts TEXT NOT NULL DEFAULT '', ends TEXT NOT NULL DEFAULT '',"
                         " active INTEGER NOT NULL DEFAULT 0,"
                         " created_at INTEGER NOT NULL)",
                     });
}  // namespace
}  // namespace tizzo::server
