#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra instanceSharedState(
    "0076_instance_shared_state",
    {
        // The per-address rate limits' buckets when the servers share a database
        // (`core/secchi_database.h`): what a bucket held at `seen_at` (seconds on the rule's
        // clock) and whether the last take found one. A row idle for its rule's window is
        // full again and pruned.
        "CREATE TABLE rate_limits ("
        " rule TEXT NOT NULL, address TEXT NOT NULL,"
        " tokens DOUBLE PRECISION NOT NULL, seen_at DOUBLE PRECISION NOT NULL,"
        " taken INTEGER NOT NULL DEFAULT 0,"
        " PRIMARY KEY (rule, address))",
        "CREATE INDEX rate_limits_seen ON rate_limits(rule, seen_at)",
        // A house game being played is leased by the server that plays it (a random id of
        // its process) until a time on the service clock: another server, or the same one
        // started again, takes it back only once the lease has run out.
        "ALTER TABLE house_games ADD COLUMN claimed_by TEXT",
        "ALTER TABLE house_games ADD COLUMN claimed_until INTEGER",
    });
}  // namespace
}  // namespace tizzo::server
