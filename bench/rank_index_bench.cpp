// Own-rank lookups, best-score updates and the board's top 30 on a board of 1 000 000
// players, through the boards the service keeps in memory.
#include <benchmark/benchmark.h>

#include <random>

#include "domain/classifiche.h"

namespace tizzo::server {
namespace {

constexpr std::int64_t kPlayers = 1'000'000;

// Filled on the first call and shared by all the benchmarks here, so score updates stay visible to
// whatever runs later. Initialising a function's static is thread-safe, so the eight threads of
// BM_OwnRank get one fully built board. With 6000 possible scores, about 167 players share each.
Classifiche& boards() {
    static Classifiche* b = [] {
        auto* c = new Classifiche;
        std::mt19937_64 random(5);
        // Scores as won levels give them, so many players share one.
        for (std::int64_t p = 1; p <= kPlayers; ++p)
            c->aggiorna(0, {p, static_cast<std::int64_t>(random() % 6000), 1'800'000'000, p});
        return c;
    }();
    return *b;
}

void BM_OwnRank(benchmark::State& state) {
    Classifiche& b = boards();
    // Seeding by thread index makes the threads look up different sequences of players.
    std::mt19937_64 random(static_cast<std::uint64_t>(state.thread_index()) + 1);
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        // Asks for 0 entries, which leaves the player's own standing as the thing measured.
        benchmark::DoNotOptimize(b.leggi(0, 0, player));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OwnRank)->Threads(1)->Threads(8)->UseRealTime();

void BM_BoardTop30AndOwn(benchmark::State& state) {
    Classifiche& b = boards();
    std::mt19937_64 random(9);
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        benchmark::DoNotOptimize(b.leggi(0, 30, player));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardTop30AndOwn);

void BM_BestScoreUpdate(benchmark::State& state) {
    Classifiche& b = boards();
    std::mt19937_64 random(13);
    // The first update carries 1,000,001, just above the values 1 to 1,000,000 used to fill the
    // board. Scores here reach 7999, so about a quarter exceed any filled in.
    std::int64_t seq = kPlayers;
    for (auto _ : state) {
        const auto player = static_cast<std::int64_t>(random() % kPlayers) + 1;
        b.aggiorna(0, {player, static_cast<std::int64_t>(random() % 8000), 1'900'000'000, ++seq});
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BestScoreUpdate);

}  // namespace
}  // namespace tizzo::server
