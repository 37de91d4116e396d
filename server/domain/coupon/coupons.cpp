/*
 * Gives, lists and activates the coupons kept in the `coupons` table. A coupon starts without an
 * activation time; activating it sets that time once, and its hours run from there. Expired rows
 * are not deleted here, only left out of the list and refused on activation. Everything runs in
 * the caller's transaction.
 */
#include "domain/coupon/coupons.h"

#include "core/orologio.h"
#include "domain/coupon/coupon_rules.h"
#include "domain/push.h"
#include "domain/push_texts.h"

namespace tizzo::server {

bool isCouponPictureName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.' || name[0] == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.'))
            return false;
    if (name.find("..") != std::string::npos) return false;
    // The match is case-sensitive: "a.jpg" passes, "a.JPG" does not.
    for (const char* ext : {".jpg", ".jpeg", ".png"})
        if (name.ends_with(ext)) return true;
    return false;
}

std::vector<CouponRow> listedCoupons(Transazione& tx, std::int64_t player, std::int64_t now) {
    std::vector<CouponRow> out;
    // The same edge as couponListed: gone at activation + hours exactly. Coupons given in
    // the same second come in the order they were given.
    for (const auto& r : tx.esegui(
             "SELECT id, title, picture, hours, created_at, activated_at FROM coupons "
             "WHERE account_id = ? AND (activated_at IS NULL OR activated_at + hours * 3600 > ?) "
             "ORDER BY created_at, seq LIMIT ?",
             {player, now, kCouponsListed})) {
        CouponRow c{r.testo(0), r.testo(1), r.testo(2), r.intero(3), r.intero(4), std::nullopt};
        if (!r.nullo(5)) c.activatedAt = r.intero(5);
        // The query has already left out expired coupons, so they take none of the places under
        // its LIMIT; this applies the shared rule once more to each row.
        if (couponListed(now, c.activatedAt, c.hours)) out.push_back(std::move(c));
    }
    return out;
}

bool activateCoupon(Transazione& tx, const std::string& id, std::int64_t now) {
    // The IS NULL test lets only the first activation write the time, so a repeated request cannot
    // restart the hours.
    tx.esegui("UPDATE coupons SET activated_at = ? WHERE id = ? AND activated_at IS NULL",
              {now, id});
    if (tx.modificate() == 1) return true;
    // Activated before: still good while its validity runs, refused once it is used up.
    return tx
        .una("SELECT 1 FROM coupons WHERE id = ? AND activated_at + hours * 3600 > ?", {id, now})
        .has_value();
}

std::string giveCoupon(Transazione& tx, std::int64_t player, const std::string& title,
                       std::int64_t hours, const std::string& picture, std::int64_t now) {
    std::string id = newCouponId();
    tx.esegui(
        "INSERT INTO coupons (id, account_id, title, picture, hours, created_at, seq) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {id, player, title, picture, hours, now, prossimoNumero(tx, "coupon_seq")});
    // The push is given the same transaction as the coupon's row.
    pushTo(tx, player, "4", pushTextCouponGiven(title));
    return id;
}

}  // namespace tizzo::server
