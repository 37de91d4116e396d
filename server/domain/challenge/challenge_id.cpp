#include "domain/challenge/challenge_id.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace tizzo::server {

std::int64_t newChallengeId() {
    for (;;) {
        unsigned char b[4];
        if (RAND_bytes(b, sizeof b) != 1)
            throw std::runtime_error("no random source for a challenge id");
        const std::uint32_t v = (std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                 std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24) &
                                0x7FFFFFFFu;
        if (v != 0) return v;
    }
}

}  // namespace tizzo::server
