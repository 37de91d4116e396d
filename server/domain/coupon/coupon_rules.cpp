/*
 * Makes and checks coupon ids and decides when a coupon's validity ends.
 */
#include "domain/coupon/coupon_rules.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace tizzo::server {

std::string newCouponId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random source for a coupon id");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // The high four bits come first: 0xa7 adds "a7", so 16 bytes give 32 digits.
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

bool isCouponIdText(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool couponListed(std::int64_t now, std::optional<std::int64_t> activatedAt, std::int64_t hours) {
    if (!activatedAt) return true;
    // Activated at 1000 for 2 hours, a coupon ends at 1000 + 7200 = 8200: listed at 8199, gone at
    // 8200.
    return now < *activatedAt + hours * 3600;
}

}  // namespace tizzo::server
