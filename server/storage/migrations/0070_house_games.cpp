#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra houseGames(
    "0070_house_games",
    {
        // The house players who really play: their level (1 weakest to 10) and the seed their
        // own skill is drawn from. Every account marked house gets one, at its own level.
        // (One statement over four lines among one-line ones: no comma is missing.)
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "CREATE TABLE house_players ("
        " account_id INTEGER PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,"
        " level INTEGER NOT NULL CHECK (level BETWEEN 1 AND 10),"
        " skill_seed INTEGER NOT NULL CHECK (skill_seed >= 0))",
        "sqlite:INSERT INTO house_players (account_id, level, skill_seed) "
        "SELECT id, MIN(MAX(level, 1), 10), abs(random() % 1000000000) FROM accounts "
        "WHERE house = 1",
        "postgres:INSERT INTO house_players (account_id, level, skill_seed) "
        "SELECT id, LEAST(GREATEST(level, 1), 10), floor(random() * 1000000000) FROM accounts "
        "WHERE house = 1",
        // One row per challenge sent to the house. state: 0 queued, 1 claimed by a worker
        // (being played), 2 played (score, due_at), 3 closed, 4 could not be played (the house
        // left). The level and seeds are stored, so a game can be played again the same.
        "CREATE TABLE house_games ("
        " challenge_id INTEGER PRIMARY KEY REFERENCES challenges(id) ON DELETE CASCADE,"
        " house_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " challenger INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " state INTEGER NOT NULL DEFAULT 0 CHECK (state BETWEEN 0 AND 4),"
        " level INTEGER NOT NULL, skill_seed INTEGER NOT NULL, seed INTEGER NOT NULL,"
        " score INTEGER, due_at INTEGER, created_at INTEGER NOT NULL,"
        " claims INTEGER NOT NULL DEFAULT 0)",
        "CREATE INDEX house_games_state ON house_games(state, due_at)",
        "CREATE INDEX house_games_challenger ON house_games(challenger, created_at)",
    });
}  // namespace
}  // namespace tizzo::server
