#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tizzo::server {

// A coupon's id is the only thing the client sends to activate it, so it is an unguessable
// token: 128 random bits as 32 lower-case hexadecimal digits.
std::string newCouponId();
bool isCouponIdText(std::string_view text);

// The longest validity the operator may give, in hours (a year).
inline constexpr std::int64_t kMaxCouponHours = 24 * 366;

// A coupon is listed until its validity is over and never after: a never activated coupon
// always, an activated one while `now` is before activation + hours. The client counts down
// from the service's clock and reloads the list when a listed coupon shows no time left, so
// the edge must match its own: at activation + hours exactly the coupon is gone.
bool couponListed(std::int64_t now, std::optional<std::int64_t> activatedAt, std::int64_t hours);

}  // namespace tizzo::server
