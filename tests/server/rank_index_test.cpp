/*
 * Checks the order and the updates of RankIndex: higher value first, then the earlier time it was
 * reached, then the lower player id, with ranks counted from 1. Three tests use small boards
 * worked out by hand; the last runs a long random stream of changes against a plain map, sorted
 * for each comparison.
 */
#include "rank/rank_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace tizzo::server {
namespace {

using Entry = RankIndex::Entry;

TEST(RankIndex, TiesGoToWhoReachedTheValueFirstThenToTheLowerId) {
    RankIndex index;
    index.set(30, 500, 7);
    index.set(10, 500, 9);
    index.set(20, 900, 12);
    index.set(40, 500, 7);
    index.set(50, 100, 1);
    // At 500, players 30 and 40 both have time 7, so the lower id leads; player 10 has the lowest
    // id but time 9, so he comes after both.
    const std::vector<Entry> expected{
        {20, 900, 12, 1}, {30, 500, 7, 2}, {40, 500, 7, 3}, {10, 500, 9, 4}, {50, 100, 1, 5}};
    EXPECT_EQ(index.top(10), expected);
    EXPECT_EQ(index.top(2), std::vector<Entry>(expected.begin(), expected.begin() + 2));
    for (const Entry& e : expected) {
        EXPECT_EQ(index.rank(e.player), e.rank);
        EXPECT_EQ(index.atRank(e.rank), e);
    }
    EXPECT_EQ(index.rank(99), std::nullopt);
    EXPECT_EQ(index.atRank(0), std::nullopt);
    EXPECT_EQ(index.atRank(6), std::nullopt);
}

TEST(RankIndex, OnlyAStrictlyBetterScoreMovesABest) {
    RankIndex index;
    EXPECT_TRUE(index.offerBest(1, 700, 10));
    EXPECT_TRUE(index.offerBest(2, 700, 20));
    // The same score again, later, keeps the earlier time: the resend of one game changes
    // nothing and player 1 stays ahead.
    EXPECT_FALSE(index.offerBest(1, 700, 30));
    EXPECT_FALSE(index.offerBest(1, 650, 31));
    EXPECT_EQ(index.find(1), (Entry{1, 700, 10, 1}));
    EXPECT_TRUE(index.offerBest(2, 701, 40));
    EXPECT_EQ(index.rank(2), 1);
    EXPECT_EQ(index.rank(1), 2);
    // set replaces even with a lower value (challenge points, a reload).
    index.set(2, 5, 41);
    // With 5 points against 700 player 2 falls behind; the size stays 2 because set replaces his
    // entry.
    EXPECT_EQ(index.find(2), (Entry{2, 5, 41, 2}));
    EXPECT_EQ(index.size(), 2u);
}

TEST(RankIndex, ViewReadsTopAndOwnEntryTogether) {
    RankIndex index;
    // Player p has p × 10 points, so his rank is 51 - p: player 3 is at 48, outside the top 30 yet
    // still found as the own entry. Removing player 50 moves him up to 47.
    for (int p = 1; p <= 50; ++p) index.set(p, p * 10, p);
    const auto v = index.view(30, 3);
    ASSERT_EQ(v.top.size(), 30u);
    EXPECT_EQ(v.top.front().player, 50);
    EXPECT_EQ(v.top.back().rank, 30);
    ASSERT_TRUE(v.own);
    EXPECT_EQ(v.own->rank, 48);
    EXPECT_FALSE(index.view(30, 777).own);
    EXPECT_FALSE(index.view(30, std::nullopt).own);
    EXPECT_TRUE(index.remove(50));
    EXPECT_FALSE(index.remove(50));
    EXPECT_EQ(index.view(1, 3).own->rank, 47);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_TRUE(index.top(30).empty());
}

// A random stream of changes against a plain sorted model: every rank, every position and
// the top agree after each step.
TEST(RankIndex, AgreesWithASortedModelUnderRandomChanges) {
    std::mt19937_64 random(11);
    RankIndex index;
    std::map<RankIndex::PlayerId, std::pair<std::int64_t, std::int64_t>> model;
    std::int64_t clock = 0;
    for (int step = 0; step < 4000; ++step) {
        const RankIndex::PlayerId p = static_cast<RankIndex::PlayerId>(random() % 300);
        const std::int64_t value = static_cast<std::int64_t>(random() % 40);  // many ties
        const int op = static_cast<int>(random() % 10);
        // Each change gets its own time, so equal values are settled by time here and the id rule
        // is left to the first test.
        ++clock;
        if (op < 6) {
            // count comes first so that model[p] does not insert a player who is not there.
            const bool better = !model.count(p) || model[p].first < value;
            EXPECT_EQ(index.offerBest(p, value, clock), better);
            if (better) model[p] = {value, clock};
        } else if (op < 8) {
            index.set(p, value, clock);
            model[p] = {value, clock};
        } else {
            EXPECT_EQ(index.remove(p), model.erase(p) == 1);
        }
        // The results of offerBest and remove are compared whenever they are called, the whole
        // order only at steps 0, 97, 194 and so on.
        if (step % 97 != 0) continue;
        std::vector<Entry> sorted;
        for (const auto& [player, vr] : model) sorted.push_back({player, vr.first, vr.second, 0});
        std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) {
            if (a.value != b.value) return a.value > b.value;
            if (a.reached != b.reached) return a.reached < b.reached;
            return a.player < b.player;
        });
        for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i].rank = std::int64_t(i) + 1;
        ASSERT_EQ(index.top(sorted.size() + 5), sorted);
        for (const Entry& e : sorted) ASSERT_EQ(index.find(e.player), e);
    }
}

}  // namespace
}  // namespace tizzo::server
