#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "feed/change_log.h"
#include "feed/coda_push.h"
#include "storage/storage.h"

namespace tizzo::server {

// The instance's reader of the change feed: a thread of its own, on a connection of its own,
// that loads what memory keeps from a snapshot at start (the feed's horizon taken before the
// load, so nothing committed meanwhile is missed), then every period (or at once when woken
// by a local commit) applies the rows below the horizon to every consumer, writes the
// acknowledgements answered from memory, and prunes the old rows of the log.
class LettoreCambi {
public:
    struct Consumatori {
        // A full load from a snapshot (the boards): at start, and when the reader fell behind
        // the pruning.
        std::function<void(Storage&)> carica{};
        // About once a second: reloads what an operator changed behind the log's back.
        std::function<void(Storage&)> controlla{};
        std::function<void(const std::vector<Cambio>&)> applica{};
        // Every prune: what consumers keep about removed rows may go too (epoch seconds).
        std::function<void(std::int64_t prima)> pota{};
        CodePush* push = nullptr;
    };
    static constexpr std::chrono::milliseconds kPeriodo{100};
    static constexpr std::size_t kPerLettura = 10'000;

    LettoreCambi(std::unique_ptr<Storage> db, Consumatori consumatori,
                 std::chrono::milliseconds periodo = kPeriodo);
    ~LettoreCambi();
    LettoreCambi(const LettoreCambi&) = delete;
    LettoreCambi& operator=(const LettoreCambi&) = delete;

    // Starts the thread: the load first, then the rounds.
    void avvia();
    void ferma();
    // A local commit wrote to the feed: the next round starts now.
    void sveglia();

    // Without the thread (tests, tools): the horizon now becomes the cursor, then the load.
    void caricaOra();
    // One round: everything below the horizon now, applied. False when the database failed.
    bool giro();
    // Writes the acknowledgements answered from memory; prunes rows older than `prima`.
    void scriviConferme();
    void pota(std::int64_t prima);
    std::int64_t cursore() const { return cursore_; }

private:
    void ciclo();

    std::unique_ptr<Storage> db_;
    Consumatori c_;
    std::chrono::milliseconds periodo_;
    std::int64_t cursore_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    bool fermo_ = false, svegliato_ = false;
    std::thread filo_;
};

}  // namespace tizzo::server
