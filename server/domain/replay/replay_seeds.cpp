/*
 * Hands out the random seeds of classic games and tells whether one is still valid.
 * issueReplaySeed reuses the account's outstanding seed and otherwise clears its dead ones and
 * inserts a new row. A seed stops being outstanding when used_at is set or its time runs out.
 */
#include "domain/replay/replay_seeds.h"

#include <openssl/rand.h>

namespace tizzo::server {

namespace {
std::int64_t drawSeed() {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw ErroreStorage("no random bytes for a seed");
    return static_cast<std::int64_t>(v >> 1);
}
}  // namespace

std::int64_t issueReplaySeed(Transazione& tx, std::int64_t account, std::int64_t now,
                             std::int64_t expirySeconds) {
    // With `now` 1000 and an expiry of 600 the limit is 400: a seed issued at 401 is given again,
    // one issued at 400 is deleted.
    const std::int64_t fresh = now - expirySeconds;
    if (auto r = tx.una("SELECT seed FROM replay_seeds WHERE account_id = ? AND used_at IS NULL "
                        "AND issued_at > ? ORDER BY issued_at DESC LIMIT 1",
                        {account, fresh}))
        return r->intero(0);
    // Expired and used seeds are no use to anyone: a log naming one is refused either way.
    tx.esegui(
        "DELETE FROM replay_seeds WHERE account_id = ? AND (issued_at <= ? OR used_at "
        "IS NOT NULL)",
        {account, fresh});
    for (;;) {
        const std::int64_t seed = drawSeed();
        // Seeds are unique across all accounts, because a score claim marks the used one by its
        // seed value alone.
        if (tx.una("SELECT 1 FROM replay_seeds WHERE seed = ?", {seed})) continue;
        tx.esegui("INSERT INTO replay_seeds (seed, account_id, issued_at) VALUES (?, ?, ?)",
                  {seed, account, now});
        return seed;
    }
}

bool replaySeedOutstanding(Transazione& tx, std::int64_t account, std::int64_t seed,
                           std::int64_t now, std::int64_t expirySeconds) {
    return tx
        .una(
            "SELECT 1 FROM replay_seeds WHERE seed = ? AND account_id = ? AND used_at IS NULL "
            "AND issued_at > ?",
            {seed, account, now - expirySeconds})
        .has_value();
}

}  // namespace tizzo::server
