/*
 * Calls the rules for coupons, challenge ids and push lines directly, so neither a server nor a
 * database takes part. Fixed cases pin the edges of the rules. The ids are random, so 200 of each
 * are drawn and judged by their format, by the absence of repeats and, for challenges, by how they
 * spread over the 64-bit range.
 */
#include <gtest/gtest.h>

#include <set>

#include "domain/challenge/challenge_id.h"
#include "domain/coupon/coupon_rules.h"
#include "domain/push_texts.h"

namespace tizzo::server {
namespace {

// The validity window is half open: 24 hours cover the offsets 0 to 86,399 seconds after
// activation, and 86,400 is already outside.
TEST(CouponRules, ListedUntilTheValidityIsOverNeverAfter) {
    const std::int64_t at = 1'800'000'000;
    struct Case {
        std::int64_t now;
        std::optional<std::int64_t> activated;
        std::int64_t hours;
        bool listed;
    };
    const Case cases[] = {
        {at, std::nullopt, 24, true},           // never activated
        {at + 999'999, std::nullopt, 1, true},  // still waits for the restaurant
        {at, at, 24, true},
        {at + 24 * 3600 - 1, at, 24, true},  // one second left
        {at + 24 * 3600, at, 24, false},     // the client would show no time left
        {at + 30 * 24 * 3600, at, 24, false},
    };
    for (const Case& c : cases) EXPECT_EQ(couponListed(c.now, c.activated, c.hours), c.listed);
}

TEST(CouponRules, IdsAreFreshUnguessableTokens) {
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const std::string id = newCouponId();
        EXPECT_TRUE(isCouponIdText(id)) << id;
        EXPECT_TRUE(ids.insert(id).second);
    }
    // The third text has the right length of 32 but ends in g, and the fourth fails through its
    // capitals alone.
    for (const char* bad : {"", "1", "0123456789abcdef0123456789abcdeg",
                            "0123456789ABCDEF0123456789ABCDEF", "' OR 1=1 --"})
        EXPECT_FALSE(isCouponIdText(bad)) << bad;
}

TEST(ChallengeIds, SixtyFourRandomBitsReadBackByTheHandleRule) {
    std::set<std::int64_t> ids;
    int negative = 0, wide = 0;
    for (int i = 0; i < 200; ++i) {
        const auto id = newChallengeId();
        EXPECT_NE(id, 0);
        EXPECT_EQ(challengeHandle(std::to_string(id)), id);
        negative += id < 0;
        // About one value in 1,024 falls within 2^53 of zero, so a limit of 190 out of 200 leaves
        // ample room for chance.
        wide += id > (std::int64_t{1} << 53) || id < -(std::int64_t{1} << 53);
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 200u);
    EXPECT_GT(negative, 50);  // the sign bit is one of the random bits
    EXPECT_GT(wide, 190);
    // The fifth text is 2^63, one more than the type holds. The sixth is its lowest value, which
    // would fit and is refused all the same.
    for (const char* bad :
         {"0", "", "-", "1.5", "9223372036854775808", "-9223372036854775808", " 12", "0x10"})
        EXPECT_FALSE(challengeHandle(bad)) << bad;
}

TEST(PushTexts, OneShortLineNamingTheOpponent) {
    EXPECT_EQ(pushTextChallengeMade("Gianna"), "Gianna ti ha sfidato! Accetta la sfida");
    EXPECT_EQ(pushTextChallengeLeft("Bob"), "Bob ha abbandonato la sfida");
    EXPECT_EQ(pushTextCouponGiven("Sconto 10%"), "Nuovo buono sconto: Sconto 10%");
    // Line breaks go, long names are cut on a character boundary, broken bytes dropped.
    EXPECT_EQ(shortLine("a\nb\tc", 10), "a b c");
    // The limit counts characters, not bytes: four accented letters take eight bytes in UTF-8, and
    // the ellipsis comes on top of the four.
    EXPECT_EQ(shortLine("àèìòùàèìòù", 4), "àèìò…");
    EXPECT_EQ(shortLine("ok\xff\xc3", 10), "ok");
    EXPECT_EQ(pushTextChallengeAnswered(std::string(100, 'x')),
              std::string(24, 'x') + "… ha giocato la tua sfida: scopri chi ha vinto");
}

}  // namespace
}  // namespace tizzo::server
