#pragma once

#include <cstdint>
#include <optional>

#include "storage/storage.h"

namespace tizzo::server {

// A random opponent for a new challenge: never the player himself nor anyone already in a
// waiting challenge with him; players who can get the push (a device token) first, then
// anyone. A window of ids from a random point (wrapping round) keeps it one index range
// read however many accounts there are. Nothing when nobody fits.
std::optional<std::int64_t> pickOpponent(Transazione& tx, std::int64_t player);

}  // namespace tizzo::server
