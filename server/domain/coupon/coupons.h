#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

struct CouponRow {
    std::string id;
    std::string title;
    std::string picture;  // a file name in the media folder's coupon/ folder
    std::int64_t hours = 0;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> activatedAt;
};

// Where the client finds a coupon's picture, below "rovenza/".
inline constexpr const char* kCouponPicturePath = "promo/coupon/";
// At most this many coupons are listed, oldest first.
inline constexpr std::int64_t kCouponsListed = 100;

// A picture name the operator may give: letters, digits, '-', '_' and one extension of a
// picture, nothing that could lead out of the folder.
bool isCouponPictureName(const std::string& name);

// The player's coupons that are still listed at `now`.
std::vector<CouponRow> listedCoupons(Transazione& tx, std::int64_t player, std::int64_t now);
// Activates a coupon once: the first activation's time stays. False for an unknown id and
// for a coupon whose validity is over.
bool activateCoupon(Transazione& tx, const std::string& id, std::int64_t now);
// A new coupon for the player, pushing "4" to his devices; returns its id.
std::string giveCoupon(Transazione& tx, std::int64_t player, const std::string& title,
                       std::int64_t hours, const std::string& picture, std::int64_t now);

}  // namespace tizzo::server
