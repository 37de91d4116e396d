#include "domain/challenge/player_alias.h"

#include <gtest/gtest.h>

#include <set>

namespace tizzo::server {
namespace {

PlayerAlias::Key key(unsigned char seed) {
    PlayerAlias::Key k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<unsigned char>(seed + i);
    return k;
}

TEST(PlayerAlias, EachViewerSeesAStableAliasThatMapsBack) {
    const PlayerAlias alias(key(1));
    const std::int64_t viewers[] = {1, 48213907, 499'999'999'999'999'999};
    const std::int64_t players[] = {2, 7'003'114, 48213908, 123'456'789'012'345'678};
    for (std::int64_t viewer : viewers) {
        std::set<std::string> seen;
        for (std::int64_t player : players) {
            const std::string a = alias.aliasFor(viewer, player);
            EXPECT_EQ(a, alias.aliasFor(viewer, player));  // stable
            EXPECT_NE(a, std::to_string(player));
            EXPECT_NE(a, std::to_string(viewer));
            EXPECT_EQ(alias.playerFor(viewer, a), player);
            EXPECT_TRUE(seen.insert(a).second);
        }
        // The viewer's own id is his and stays so.
        EXPECT_EQ(alias.aliasFor(viewer, viewer), std::to_string(viewer));
        EXPECT_EQ(alias.playerFor(viewer, std::to_string(viewer)), viewer);
    }
    // Two viewers see one player under different names; another key gives other names.
    EXPECT_NE(alias.aliasFor(1, 2), alias.aliasFor(48213907, 2));
    EXPECT_NE(alias.aliasFor(1, 2), PlayerAlias(key(2)).aliasFor(1, 2));
}

TEST(PlayerAlias, TextsThatAreNoAliasMapToNobody) {
    const PlayerAlias alias(key(3));
    for (const char* t : {"", "0", "-5", "012", "12a", " 12", "999999999999999999",
                          "1000000000000000000", "99999999999999999999", "1 OR 1=1", "<b>"}) {
        EXPECT_EQ(alias.playerFor(7, t), std::nullopt) << t;
    }
}

TEST(PlayerAlias, FacebookAliasesMapBackForEveryViewer) {
    const PlayerAlias alias(key(5));
    for (std::int64_t player : {std::int64_t{3}, std::int64_t{90'817'263'544}}) {
        const std::string fb = alias.facebookAliasFor(player);
        EXPECT_EQ(fb, alias.facebookAliasFor(player));
        EXPECT_GE(std::stoll(fb), PlayerAlias::kIdLimit);
        for (std::int64_t viewer : {std::int64_t{1}, std::int64_t{77}, player})
            EXPECT_EQ(alias.playerFor(viewer, fb), player);
        EXPECT_NE(fb, alias.aliasFor(1, player));
    }
}

// Over a small stretch of the range the map is one to one both ways, including the one
// player whose alias would have been the viewer's own id.
TEST(PlayerAlias, IsAPermutationAroundTheViewer) {
    const PlayerAlias alias(key(4));
    const std::int64_t viewer = 500;
    std::set<std::string> aliases;
    for (std::int64_t p = 1; p <= 3000; ++p) {
        if (p == viewer) continue;
        const std::string a = alias.aliasFor(viewer, p);
        ASSERT_NE(a, "500");
        ASSERT_TRUE(aliases.insert(a).second);
        ASSERT_EQ(alias.playerFor(viewer, a), p);
    }
}

}  // namespace
}  // namespace tizzo::server
