#include "rank/indice_rank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

namespace tizzo::server {
namespace {

using Voce = IndiceRank::Voce;

std::vector<std::int64_t> accounts(const std::vector<Voce>& voci) {
    std::vector<std::int64_t> out;
    for (const auto& v : voci) out.push_back(v.account);
    return out;
}

TEST(IndiceRank, KeepsEachPlayersBestScoreAndRanksHighestFirst) {
    IndiceRank idx;
    EXPECT_EQ(idx.rank(1), std::nullopt);
    EXPECT_EQ(idx.voce(1), std::nullopt);
    EXPECT_TRUE(idx.primi(5).empty());

    EXPECT_TRUE(idx.aggiorna({1, 500, 100, 1}));
    EXPECT_TRUE(idx.aggiorna({2, 900, 101, 2}));
    EXPECT_TRUE(idx.aggiorna({3, 700, 102, 3}));
    EXPECT_EQ(idx.size(), 3u);
    EXPECT_EQ(accounts(idx.primi(10)), (std::vector<std::int64_t>{2, 3, 1}));
    EXPECT_EQ(idx.rank(2), 1u);
    EXPECT_EQ(idx.rank(3), 2u);
    EXPECT_EQ(idx.rank(1), 3u);

    // A better score moves the player up and replaces the old entry, time included.
    EXPECT_TRUE(idx.aggiorna({1, 1000, 200, 4}));
    EXPECT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx.rank(1), 1u);
    EXPECT_EQ(idx.voce(1)->punteggio, 1000);
    EXPECT_EQ(idx.voce(1)->quando, 200);
    EXPECT_EQ(accounts(idx.primi(10)), (std::vector<std::int64_t>{1, 2, 3}));

    // A worse or an equal score changes nothing, not even the time it was reached.
    EXPECT_FALSE(idx.aggiorna({1, 400, 300, 5}));
    EXPECT_FALSE(idx.aggiorna({1, 1000, 50, 6}));
    EXPECT_EQ(idx.voce(1)->punteggio, 1000);
    EXPECT_EQ(idx.voce(1)->quando, 200);
    EXPECT_EQ(idx.rank(1), 1u);
    EXPECT_EQ(idx.size(), 3u);
}

// On equal scores whoever reached the score first is ahead: the earlier second, then within
// one second the lower sequence number.
TEST(IndiceRank, EqualScoresRankByWhoReachedThemFirst) {
    IndiceRank idx;
    idx.aggiorna({10, 800, 500, 7});
    idx.aggiorna({11, 800, 400, 9});
    idx.aggiorna({12, 800, 500, 3});
    idx.aggiorna({13, 900, 900, 1});
    EXPECT_EQ(accounts(idx.primi(10)), (std::vector<std::int64_t>{13, 11, 12, 10}));
    EXPECT_EQ(idx.rank(11), 2u);
    EXPECT_EQ(idx.rank(12), 3u);
    EXPECT_EQ(idx.rank(10), 4u);
    // Reaching the tie later, by a better score of another player, goes behind it.
    idx.aggiorna({14, 700, 100, 2});
    idx.aggiorna({14, 800, 600, 10});
    EXPECT_EQ(idx.rank(14), 5u);
}

TEST(IndiceRank, TheWindowAroundARank) {
    IndiceRank idx;
    for (std::int64_t a = 1; a <= 10; ++a) idx.aggiorna({a, 1000 - a * 10, a, a});
    // Account a is at rank a.
    struct Case {
        std::size_t da, n;
        std::vector<std::int64_t> attesi;
    };
    const Case cases[] = {
        {4, 3, {4, 5, 6}}, {1, 2, {1, 2}}, {9, 5, {9, 10}},  // cut at the end of the board
        {10, 1, {10}},     {11, 3, {}},                      // past the end
        {0, 2, {1, 2}},                                      // rank 0 is read as the first
        {5, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounts(idx.finestra(c.da, c.n)), c.attesi) << c.da << "+" << c.n;
    EXPECT_EQ(accounts(idx.primi(3)), accounts(idx.finestra(1, 3)));
}

TEST(IndiceRank, RemovalClosesTheGap) {
    IndiceRank idx;
    for (std::int64_t a = 1; a <= 4; ++a) idx.aggiorna({a, 100 * a, 0, a});
    idx.rimuovi(3);
    idx.rimuovi(99);  // never there: nothing happens
    EXPECT_EQ(idx.size(), 3u);
    EXPECT_EQ(idx.rank(3), std::nullopt);
    EXPECT_EQ(idx.voce(3), std::nullopt);
    EXPECT_EQ(idx.rank(2), 2u);
    EXPECT_EQ(accounts(idx.primi(10)), (std::vector<std::int64_t>{4, 2, 1}));
    // A removed player comes back with whatever score he sends next, even a lower one.
    EXPECT_TRUE(idx.aggiorna({3, 50, 10, 9}));
    EXPECT_EQ(idx.rank(3), 4u);
    idx.clear();
    EXPECT_EQ(idx.size(), 0u);
    EXPECT_EQ(idx.rank(4), std::nullopt);
}

// Random scores, improvements and removals on a few players with a narrow score range (so
// there are many ties), checked after every step against a plain sorted vector.
TEST(IndiceRank, AgreesWithASortedVectorOverRandomSteps) {
    std::mt19937_64 rng(20240517);
    IndiceRank idx;
    std::map<std::int64_t, Voce> best;  // the model: each player's best
    const auto modello = [&] {
        std::vector<Voce> v;
        for (const auto& [a, x] : best) v.push_back(x);
        std::sort(v.begin(), v.end(), [](const Voce& a, const Voce& b) {
            return std::tuple(-a.punteggio, a.quando, a.sequenza, a.account) <
                   std::tuple(-b.punteggio, b.quando, b.sequenza, b.account);
        });
        return v;
    };
    std::int64_t seq = 0;
    for (int step = 0; step < 3000; ++step) {
        const std::int64_t a = static_cast<std::int64_t>(rng() % 40) + 1;
        if (rng() % 10 == 0) {
            idx.rimuovi(a);
            best.erase(a);
        } else {
            const Voce v{a, static_cast<std::int64_t>(rng() % 30),
                         static_cast<std::int64_t>(step / 4), ++seq};
            auto it = best.find(a);
            const bool cambia = it == best.end() || v.punteggio > it->second.punteggio;
            if (cambia) best[a] = v;
            ASSERT_EQ(idx.aggiorna(v), cambia) << "step " << step;
        }
        const auto atteso = modello();
        ASSERT_EQ(idx.size(), atteso.size()) << "step " << step;
        for (std::size_t r = 0; r < atteso.size(); ++r)
            ASSERT_EQ(idx.rank(atteso[r].account), r + 1) << "step " << step;
        const std::size_t da = static_cast<std::size_t>(rng() % (atteso.size() + 2)) + 1;
        const std::size_t n = static_cast<std::size_t>(rng() % 6);
        std::vector<std::int64_t> finestra;
        for (std::size_t r = da; r < da + n && r <= atteso.size(); ++r)
            finestra.push_back(atteso[r - 1].account);
        ASSERT_EQ(accounts(idx.finestra(da, n)), finestra) << "step " << step;
    }
}

}  // namespace
}  // namespace tizzo::server
