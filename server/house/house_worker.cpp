/*
 * Runs a set of threads that each repeat one pass: close the answers that are due, claim a queued
 * game, run the external program for it, then store its score or its failure. Games interrupted
 * earlier are put back in the queue before the first thread starts. The threads share the stop
 * flag, guarded by a mutex and signalled through a condition variable; job state passes between
 * them only through the database.
 */
#include "house/house_worker.h"

#include <openssl/rand.h>

#include <chrono>
#include <stdexcept>

#include "core/log.h"
#include "feed/avviso_commit.h"
#include "house/house_program.h"
#include "storage/connessione_db.h"

namespace tizzo::server {

namespace {

// How often an idle thread looks for work: what is queued is played within this time, and
// a due answer (clock moved by hand, too) closed within it.
constexpr auto kIdle = std::chrono::milliseconds(500);

// Both ends are included: with lo 30 and hi 90 the remainder is taken by 61, giving 0 to 60, so
// the result runs from 30 to 90. A hi at or below lo gives lo, which also keeps the divisor above
// zero.
std::int64_t delayIn(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uint32_t v = 0;
    RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v);
    return lo + static_cast<std::int64_t>(v % static_cast<std::uint32_t>(hi - lo + 1));
}

// A name no other process of any server ever takes: 64 random bits.
std::string processId() {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw std::runtime_error("no random process id");
    return std::to_string(v);
}

}  // namespace

std::filesystem::path defaultHouseProgram() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("tizzo-house") : self.parent_path() / "tizzo-house";
}

HouseWorker::HouseWorker(const Configurazione& config, const Orologio& clock,
                         std::function<void()> dopoPush)
    : config_(config),
      clock_(clock),
      program_(config.house.program.empty() ? defaultHouseProgram() : config.house.program),
      holder_(processId()),
      dopoPush_(std::move(dopoPush)) {
    {
        // This connection serves the start only and closes with the block, before the threads open
        // their own.
        const auto db = apriStorage(config_.db.string());
        std::int64_t resumed = 0;
        db->scrivi([&](Transazione& tx) { resumed = resumeHouseGames(tx, clock_.adesso(tx)); });
        if (resumed > 0)
            logRiga("house: " + std::to_string(resumed) + " interrupted games back in the queue");
    }
    // Threads start last, when the members that work() uses are built. With zero workers none
    // starts, and queued games stay queued.
    for (int i = 0; i < config_.house.workers; ++i) threads_.emplace_back([this] { work(); });
}

HouseWorker::~HouseWorker() {
    stop();
}

void HouseWorker::stop() {
    {
        // Setting the flag under the lock keeps a thread from missing the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_)
        if (t.joinable()) t.join();
}

HouseLease HouseWorker::lease(Transazione& tx) const {
    const std::int64_t now = clock_.adesso(tx);
    // With wallSeconds at 300 the lease ends 360 seconds after now.
    return {holder_, now, now + config_.house.wallSeconds + kHouseLeaseMargin};
}

void HouseWorker::work() {
    StorageConAvviso db(apriStorage(config_.db.string()), dopoPush_);
    for (;;) {
        {
            std::unique_lock lock(m_);
            if (stopping_) return;
        }
        bool busy = false;
        try {
            db.scrivi([&](Transazione& tx) { closeDueHouseGames(tx, clock_.adesso(tx)); });
            std::optional<HouseGameJob> job;
            db.scrivi([&](Transazione& tx) { job = claimHouseGame(tx, lease(tx)); });
            if (job) {
                busy = true;
                bool lost = false;
                const auto run = runHouseProgram(
                    program_, houseGameArgs(job->config, job->level, job->skillSeed, job->seed),
                    std::chrono::seconds(config_.house.wallSeconds));
                db.scrivi([&](Transazione& tx) {
                    // The clock is read again because the game took time: the delay counts from
                    // the end of play, not from the claim.
                    const std::int64_t now = clock_.adesso(tx);
                    lost = false;
                    if (run.score)
                        lost = !storeHouseResult(
                            tx, holder_, job->challengeId, *run.score,
                            now + delayIn(config_.house.delayMin, config_.house.delayMax));
                    else
                        failHouseGame(tx, holder_, now, job->challengeId);
                });
                if (!run.score) logRiga("house: a game could not be played: " + run.problem);
                // Its lease ran out meanwhile and another claim plays it: one result stays.
                if (lost) logRiga("house: a game's lease ran out while it was played");
            }
        } catch (const std::exception& e) {
            logRiga(std::string("house: storage error: ") + e.what());
        }
        // After a claimed game the next pass starts at once, so a full queue drains without idle
        // waits; this holds after a storage error too.
        if (busy) continue;
        std::unique_lock lock(m_);
        cv_.wait_for(lock, kIdle, [this] { return stopping_; });
    }
}

}  // namespace tizzo::server
