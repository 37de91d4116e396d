#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tizzo::server {

// Whether the database took a write a moment ago: the liveness check (`test_online.html`) is
// answered from memory while its last write probe committed within `kValidita` and no storage
// error came after that probe began; otherwise the probe runs again on the writer. So a full
// disk fails the check at once once any request met it, and within kValidita at the latest.
// Thread-safe, without a lock.
class SaluteStorage {
public:
    static constexpr std::chrono::milliseconds kValidita{1000};
    using Istante = std::chrono::steady_clock::time_point;

    // The probe begun at `inizio` is committed.
    void sondaRiuscita(Istante inizio);
    // A storage error, anywhere.
    void errore(Istante quando = std::chrono::steady_clock::now());
    bool buona(Istante ora = std::chrono::steady_clock::now()) const;

private:
    static std::int64_t ns(Istante t) { return t.time_since_epoch().count(); }
    static void alza(std::atomic<std::int64_t>& a, std::int64_t v);
    std::atomic<std::int64_t> sonda_{INT64_MIN};   // start of the last committed probe
    std::atomic<std::int64_t> errore_{INT64_MIN};  // the last storage error
};

}  // namespace tizzo::server
