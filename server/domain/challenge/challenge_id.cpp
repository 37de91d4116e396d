/*
 * Draws random 64-bit challenge handles and parses the ones that come back in requests, with both
 * sides holding to one range that leaves out 0.
 */
#include "domain/challenge/challenge_id.h"

#include <openssl/rand.h>

#include <limits>
#include <stdexcept>

#include "core/testo.h"

namespace tizzo::server {

namespace {
constexpr std::int64_t kHandleMax = std::numeric_limits<std::int64_t>::max();
}  // namespace

std::int64_t newChallengeId() {
    for (;;) {
        unsigned char b[8];
        if (RAND_bytes(b, sizeof b) != 1)
            throw std::runtime_error("no random source for a challenge id");
        std::uint64_t v = 0;
        for (unsigned char c : b) v = v << 8 | c;
        const auto h = static_cast<std::int64_t>(v);
        // Zero and the minimum int64 are drawn again, since challengeHandle bounds its input to
        // this same range and refuses 0.
        if (h != 0 && h >= -kHandleMax) return h;
    }
}

std::optional<std::int64_t> challengeHandle(std::string_view text) {
    auto h = intero(text, -kHandleMax, kHandleMax);
    if (!h || *h == 0) return std::nullopt;
    return h;
}

}  // namespace tizzo::server
