#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra changeLog(
    "0080_change_log",
    {
        // What every instance applies to what it keeps in memory, written by the transaction
        // that makes the change: a new best score (S), an account removed from every board
        // (R), a nickname (N), a push stored for a device (P), a device token taken by an
        // account or let go (T). `pos` orders the rows by commit as the engine can
        // (`Transazione::posizioneNuova`); `at` is the writer's wall clock, for pruning.
        // (One statement over several lines among one-line ones: no comma is missing.)
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
        "CREATE TABLE change_log ("
        " pos BIGINT NOT NULL,"
        " kind TEXT NOT NULL,"
        " account_id BIGINT NOT NULL DEFAULT 0,"
        " contest BIGINT NOT NULL DEFAULT 0,"
        " score BIGINT NOT NULL DEFAULT 0,"
        " reached_at BIGINT NOT NULL DEFAULT 0,"
        " seq BIGINT NOT NULL DEFAULT 0,"
        " house BIGINT NOT NULL DEFAULT 0,"
        " nick TEXT NOT NULL DEFAULT '',"
        " token TEXT NOT NULL DEFAULT '',"
        " n BIGINT NOT NULL DEFAULT 0,"
        " extra TEXT NOT NULL DEFAULT '',"
        " alert TEXT NOT NULL DEFAULT '',"
        " at BIGINT NOT NULL)",
        "CREATE INDEX change_log_pos ON change_log(pos)",
        "CREATE INDEX change_log_at ON change_log(at)",
    });
}  // namespace
}  // namespace tizzo::server
