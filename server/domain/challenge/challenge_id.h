#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tizzo::server {

// A fresh challenge handle: 64 random bits from the system's CSPRNG, read as a signed 64-bit
// whole number (never 0 or the one value without a positive twin). The closing request
// carries nothing but the handle, so it must not be guessed; the client keeps it as a 64-bit
// integer. The caller draws again on a collision.
std::int64_t newChallengeId();

// A handle as a request carries it: a whole number in the range handles are drawn from.
std::optional<std::int64_t> challengeHandle(std::string_view text);

}  // namespace tizzo::server
