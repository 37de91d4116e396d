#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra replays(
    "0090_replays",
    {
        // The seeds the service issued for classic games: one outstanding per account at a
        // time (unused and not expired), used by the one score its replay matched.
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over several lines
        "CREATE TABLE replay_seeds ("
        " seed BIGINT PRIMARY KEY,"
        " account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " issued_at BIGINT NOT NULL, used_at BIGINT)",
        "CREATE INDEX replay_seeds_account ON replay_seeds(account_id, issued_at)",
        // One row per log replayed: what the replay gave and, once a score or a challenge
        // was matched with it, the score it verified (claimed) and the challenge.
        // kind: 'classic', 'made', 'closed'; verdict: 'verified' or 'refused'.
        "CREATE TABLE replays ("
        " id BIGINT PRIMARY KEY,"
        " account_id BIGINT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
        " kind TEXT NOT NULL, log_sha TEXT NOT NULL, seed BIGINT, challenge_sha TEXT,"
        " replayed BIGINT, challenge_text TEXT, verdict TEXT NOT NULL,"
        " reason TEXT NOT NULL, cpu_ms BIGINT NOT NULL, at BIGINT NOT NULL,"
        " claimed BIGINT, claimed_at BIGINT, challenge_id BIGINT)",
        "CREATE INDEX replays_account ON replays(account_id, kind, at)",
        "CREATE INDEX replays_at ON replays(at)",
        // Whether the best score on a board was verified by a replay (the verified-only
        // boards skip those that were not).
        "ALTER TABLE best_scores ADD COLUMN verified BIGINT NOT NULL DEFAULT 0",
    });
}  // namespace
}  // namespace tizzo::server
