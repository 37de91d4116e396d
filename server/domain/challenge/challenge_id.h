#pragma once

#include <cstdint>

namespace tizzo::server {

// A fresh challenge id, random in [1, 2^31): the client may hold ids in 32-bit integers,
// and random ids tell nothing of how many challenges exist or which is whose. The caller
// draws again on a collision.
std::int64_t newChallengeId();

}  // namespace tizzo::server
