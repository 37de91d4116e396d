#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
const Migrazione::Registra pushSequence(
    "0081_push_sequence",
    {
        // Each device numbers its own pushes (`n`), under its token's row lock, so per device
        // the numbers follow the commit order and an acknowledgement never passes a push
        // still being committed. A new token row starts at its time x 10^6, above every
        // number an earlier row of the same token (or the old global numbering) gave out.
        "ALTER TABLE device_tokens ADD COLUMN push_seq BIGINT NOT NULL DEFAULT 0",
        "ALTER TABLE push_feed ADD COLUMN n BIGINT NOT NULL DEFAULT 0",
        "UPDATE push_feed SET n = seq",
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over several lines
        "UPDATE device_tokens SET push_seq = updated_at * 1000000 + "
        "COALESCE((SELECT MAX(f.seq) FROM push_feed f WHERE f.token = device_tokens.token), 0)",
        "CREATE INDEX push_feed_token_n ON push_feed(token, n)",
    });
}  // namespace
}  // namespace tizzo::server
