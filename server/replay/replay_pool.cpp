/*
 * Runs queued replay jobs on a fixed set of threads and tells waiting callers when the jobs they
 * care about are over. A job is counted under its keys when submitted, taken by a worker,
 * replayed, written to storage, and then uncounted, which releases the callbacks of a key that
 * reaches zero. One mutex guards the queue, the counts, the callbacks and the stop flag; it is not
 * held during replays, storage work or callbacks.
 */
#include "replay/replay_pool.h"

#include <sys/stat.h>

#include "core/log.h"
#include "domain/replay/replay_results.h"

namespace tizzo::server {

ReplayPool::ReplayPool(ReplaySettings settings, std::filesystem::path tempDir, Open open,
                       const Orologio& clock)
    : settings_(std::move(settings)),
      tempDir_(std::move(tempDir)),
      program_(settings_.program.empty() ? defaultReplayProgram() : settings_.program),
      open_(std::move(open)),
      clock_(clock) {
    // Only the service's user may list or read the logs while they are replayed.
    std::filesystem::create_directories(tempDir_);
    ::chmod(tempDir_.c_str(), 0700);
    // Files a killed service left behind.
    std::error_code ec;
    // Must precede the worker threads, whose replays use this same folder.
    for (const auto& e : std::filesystem::directory_iterator(tempDir_, ec))
        std::filesystem::remove(e.path(), ec);
    // Last step, since the workers use the other members at once.
    for (int i = 0; i < settings_.workers; ++i) threads_.emplace_back([this] { work(); });
}

ReplayPool::~ReplayPool() {
    stop();
}

// Jobs still queued are dropped. A second call, such as the destructor's after an explicit stop,
// finds no threads left to join. Must not be called from a callback, which runs on a pool thread
// that would then join itself.
void ReplayPool::stop() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

bool ReplayPool::submit(ReplayJob job) {
    {
        std::lock_guard lock(m_);
        // Only waiting jobs count against the limit, as a worker removes its job from the queue
        // before running it.
        if (stopping_ || queue_.size() >= static_cast<std::size_t>(settings_.queue)) return false;
        for (const auto& k : keysOf(job)) ++pending_[k];
        queue_.push_back(std::move(job));
    }
    cv_.notify_one();
    return true;
}

std::vector<ReplayPool::Key> ReplayPool::keysOf(const ReplayJob& job) {
    // The flag keeps the two kinds of number apart: account 5 and handle 5 are different keys.
    std::vector<Key> keys{{false, job.account}};
    if (job.kind == ReplayKind::Closed) keys.push_back({true, job.answerHandle});
    return keys;
}

bool ReplayPool::whenDone(Key key, std::function<void()> done) {
    std::lock_guard lock(m_);
    // Checked under the same lock that stores the callback, so finish cannot clear the key in
    // between. On false the callback is not kept.
    if (!pending_.contains(key)) return false;
    waiting_.emplace(key, std::move(done));
    return true;
}

void ReplayPool::finish(const ReplayJob& job) {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(m_);
        for (const auto& k : keysOf(job)) {
            auto it = pending_.find(k);
            // With two jobs for one account, the first to finish lowers the count to 1 and stops
            // here; the second reaches 0 and releases the callbacks.
            if (it == pending_.end() || --it->second > 0) continue;
            pending_.erase(it);
            auto [a, b] = waiting_.equal_range(k);
            for (auto w = a; w != b; ++w) ready.push_back(std::move(w->second));
            waiting_.erase(a, b);
        }
    }
    // Called without the lock, so a callback may itself call submit or whenDone.
    for (auto& f : ready) f();
}

void ReplayPool::work() {
    std::unique_ptr<Storage> db;
    for (;;) {
        ReplayJob job;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        const ReplayOutcome outcome = runReplay(settings_, program_, tempDir_, job);
        try {
            // Each worker opens its own connection at its first result and reuses it for later
            // ones.
            if (!db) db = open_();
            db->scrivi([&](Transazione& tx) {
                ReplayResult r;
                r.account = job.account;
                r.kind = job.kind;
                r.logSha = job.logSha;
                r.seed = job.seed;
                r.challengeSha = job.challengeSha;
                r.replayed = outcome.score;
                r.challengeText = outcome.challengeText;
                r.verified = outcome.verified;
                r.reason = outcome.reason;
                r.cpuMs = outcome.cpuMs;
                r.at = clock_.adesso(tx);
                storeReplayResult(tx, r);
            });
            logRiga(std::string("replay ") + replayKindName(job.kind) + ": " +
                    (outcome.verified ? "verified, " + std::to_string(*outcome.score) + " points"
                                      : "refused (" + outcome.reason + ")") +
                    ", " + std::to_string(outcome.cpuMs) + " ms CPU");
        } catch (const std::exception& e) {
            // Drops the connection so that the next job opens a new one; this job's result is not
            // retried.
            db.reset();
            logRiga(std::string("replay: storage error: ") + e.what());
        }
        // Also reached after a storage error, so that callers waiting on the job are still
        // released.
        finish(job);
    }
}

}  // namespace tizzo::server
