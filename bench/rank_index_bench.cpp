// Own-rank lookups, best-score updates and the board's top 30 on a board of 1 000 000
// players, as the general board holds them in memory.
#include <benchmark/benchmark.h>

#include <random>

#include "rank/rank_index.h"

namespace tizzo::server {
namespace {

constexpr std::int64_t kPlayers = 1'000'000;

RankIndex& board() {
    static RankIndex* index = [] {
        auto* b = new RankIndex;
        std::mt19937_64 random(5);
        // Scores as a won level gives them, so many players share one.
        for (std::int64_t p = 1; p <= kPlayers; ++p)
            b->set(p, static_cast<std::int64_t>(random() % 6000), p);
        return b;
    }();
    return *index;
}

void BM_OwnRank(benchmark::State& state) {
    RankIndex& b = board();
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) + 1);
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        benchmark::DoNotOptimize(b.rank(player));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnRank)->Threads(1)->Threads(8)->UseRealTime();

void BM_BoardView(benchmark::State& state) {
    RankIndex& b = board();
    std::mt19937_64 random(9);
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        benchmark::DoNotOptimize(b.view(30, player));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardView);

void BM_BestScoreUpdate(benchmark::State& state) {
    RankIndex& b = board();
    std::mt19937_64 random(13);
    std::int64_t clock = kPlayers;
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        b.set(player, static_cast<std::int64_t>(random() % 6000), ++clock);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestScoreUpdate);

}  // namespace
}  // namespace tizzo::server
