// The change feed at 1 M players on SQLite: the cost of one poll (nothing new, and 100 new
// bests), loading the boards from a snapshot, and a score submission's latency (commit and
// boards update) while that load runs. The players' file is built once per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "domain/classifiche.h"
#include "domain/punteggi.h"
#include "feed/lettore_cambi.h"
#include "storage/migrazioni.h"
#include "storage/sqlite_storage.h"

namespace tizzo::server {
namespace {

constexpr std::int64_t kGiocatori = 1'000'000;

const std::filesystem::path& fileGiocatori() {
    static const std::filesystem::path file = [] {
        auto f = std::filesystem::temp_directory_path() / "tizzo-feed-bench.db";
        for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(f.string() + s);
        SqliteStorage db(f);
        applicaMigrazioni(db);
        db.scrivi([](Transazione& tx) {
            for (std::int64_t i = 1; i <= kGiocatori; ++i) {
                const auto id = 1'000'000'000 + i;
                const auto nick = "g" + std::to_string(i);
                tx.esegui("INSERT INTO account_ids (id) VALUES (?)", {id});
                tx.esegui(
                    "INSERT INTO accounts (id, mail, mail_key, nick, nick_key, created_at) VALUES "
                    "(?, ?, ?, ?, ?, 0)",
                    {id, nick + "@b.it", nick + "@b.it", nick, nick});
                tx.esegui(
                    "INSERT INTO best_scores (account_id, contest, score, reached_at, seq) VALUES "
                    "(?, 0, ?, ?, ?)",
                    {id, (i * 7919) % 2'000'000, 1'000 + i, i});
            }
        });
        return f;
    }();
    return file;
}

void scriviMigliori(Storage& db, int quanti, std::int64_t& base) {
    db.scrivi([&](Transazione& tx) {
        for (int k = 0; k < quanti; ++k) {
            const auto id = 1'000'000'000 + 1 + (base * 104'729) % kGiocatori;
            registraInvio(tx, 10'000 + base, {id, 2'000'000 + base, "", 0});
            ++base;
        }
    });
}

// One poll of the feed with nothing new, then with 100 new bests (written outside the timing).
void BM_FeedPoll(benchmark::State& state) {
    const auto& file = fileGiocatori();
    Classifiche c;
    LettoreCambi lettore(std::make_unique<SqliteStorage>(file),
                         {.carica = [&](Storage& db) { c.carica(db); },
                          .applica = [&](const auto& k) { c.applica(k); }});
    lettore.caricaOra();
    SqliteStorage db(file);
    static std::int64_t base = 0;
    const int nuovi = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (nuovi > 0) {
            state.PauseTiming();
            scriviMigliori(db, nuovi, base);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(lettore.giro());
    }
    state.counters["players"] = static_cast<double>(c.leggi(0, 1, std::nullopt).totale);
}
BENCHMARK(BM_FeedPoll)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

// Loading every board and nickname from a snapshot.
void BM_BoardsLoad(benchmark::State& state) {
    const auto& file = fileGiocatori();
    SqliteStorage db(file, SqliteStorage::Accesso::Lettura);
    for (auto _ : state) {
        Classifiche c;
        c.carica(db);
        benchmark::DoNotOptimize(c.pronte());
    }
}
BENCHMARK(BM_BoardsLoad)->Iterations(2)->Unit(benchmark::kMillisecond);

// A score submission (its transaction, its commit with synchronous=FULL, its boards update),
// on its own and while a load of the boards runs beside it: the median and the worst.
void BM_ScoreWhileLoading(benchmark::State& state) {
    const auto& file = fileGiocatori();
    const bool carica = state.range(0) != 0;
    Classifiche c;
    {
        SqliteStorage l(file, SqliteStorage::Accesso::Lettura);
        c.carica(l);
    }
    SqliteStorage db(file);
    static std::int64_t base = 500'000;
    std::vector<double> ms;
    for (auto _ : state) {
        std::atomic<bool> finito{!carica};
        std::thread caricatore;
        if (carica)
            caricatore = std::thread([&] {
                SqliteStorage l(file, SqliteStorage::Accesso::Lettura);
                c.carica(l);
                finito = true;
            });
        // Submissions for as long as the load runs (or 200 without one).
        int n = 0;
        while (!finito || (!carica && n < 200)) {
            const auto t0 = std::chrono::steady_clock::now();
            EsitoInvio e;
            const auto id = 1'000'000'000 + 1 + (base * 104'729) % kGiocatori;
            db.scrivi([&](Transazione& tx) {
                e = registraInvio(tx, 20'000 + base, {id, 3'000'000 + base, "", 0});
            });
            for (const auto& [contest, voce] : e.nuoviMigliori) c.aggiorna(contest, voce);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
            ++base;
            if (++n >= 200 && !carica) finito = true;
        }
        if (caricatore.joinable()) caricatore.join();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["submissions"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["p99_ms"] = ms.empty() ? 0 : ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.empty() ? 0 : ms.back();
}
BENCHMARK(BM_ScoreWhileLoading)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tizzo::server
