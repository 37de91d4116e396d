#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/configurazione.h"
#include "core/orologio.h"
#include "replay/replay_run.h"
#include "storage/storage.h"

namespace tizzo::server {

// The replays of uploaded logs: `workers` threads, each running one tizzo-replay process at
// a time with no transaction open, then storing its result in a transaction of its own
// connection. At most `queue` logs wait; beyond that an upload is refused.
class ReplayPool {
public:
    using Open = std::function<std::unique_ptr<Storage>()>;
    // `tempDir`: the service's own folder for the logs being replayed (made 0700 if missing).
    ReplayPool(ReplaySettings settings, std::filesystem::path tempDir, Open open,
               const Orologio& clock);
    ~ReplayPool();
    ReplayPool(const ReplayPool&) = delete;
    ReplayPool& operator=(const ReplayPool&) = delete;

    // Queues a log; false when the queue is full.
    bool submit(ReplayJob job);
    // What a call waits for: the logs of an account, or those of the challenge closed by an
    // answer handle (the close names no player).
    struct Key {
        bool handle = false;
        std::int64_t value = 0;
        auto operator<=>(const Key&) const = default;
    };
    // When a log of `key` is queued or running: keeps `done` and calls it (from a pool
    // thread) once none is, its result stored; true. False when nothing is pending.
    bool whenDone(Key key, std::function<void()> done);
    // Runs nothing more; what is running ends first.
    void stop();

    const ReplaySettings& settings() const { return settings_; }

private:
    void work();
    void finish(const ReplayJob& job);
    static std::vector<Key> keysOf(const ReplayJob& job);

    const ReplaySettings settings_;
    const std::filesystem::path tempDir_, program_;
    const Open open_;
    const Orologio& clock_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<ReplayJob> queue_;
    std::map<Key, int> pending_;  // queued and running
    std::multimap<Key, std::function<void()>> waiting_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace tizzo::server
