#pragma once

#include <cstdint>

#include "storage/storage.h"

namespace tizzo::server {

// Seeds of classic games, issued by the service so that a player cannot pick his orders.
// An account has at most one outstanding seed (issued, unused, younger than the expiry):
// asking again gives the same one, and a new one comes only after it was used by a score or
// expired. Every function runs in the caller's transaction.

// The account's outstanding seed, or a new one drawn from the system's CSPRNG (below 2^63).
std::int64_t issueReplaySeed(Transazione& tx, std::int64_t account, std::int64_t now,
                             std::int64_t expirySeconds);

// Whether `seed` is the account's outstanding seed.
bool replaySeedOutstanding(Transazione& tx, std::int64_t account, std::int64_t seed,
                           std::int64_t now, std::int64_t expirySeconds);

}  // namespace tizzo::server
