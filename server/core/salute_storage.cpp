/*
 * Keeps two timestamps that move only forward, so late or out-of-order reports from several
 * threads cannot pull either one back, and judges health by comparing them.
 */
#include "core/salute_storage.h"

namespace tizzo::server {

void SaluteStorage::alza(std::atomic<std::int64_t>& a, std::int64_t v) {
    std::int64_t c = a.load(std::memory_order_relaxed);
    while (c < v && !a.compare_exchange_weak(c, v, std::memory_order_acq_rel)) {
    }
}

void SaluteStorage::sondaRiuscita(Istante inizio) {
    alza(sonda_, ns(inizio));
}

void SaluteStorage::errore(Istante quando) {
    alza(errore_, ns(quando));
}

bool SaluteStorage::buona(Istante ora) const {
    const std::int64_t s = sonda_.load(std::memory_order_acquire);
    // A tie fails too: an error stamped at the instant the probe began outweighs it.
    if (s == INT64_MIN || s <= errore_.load(std::memory_order_acquire)) return false;
    return ns(ora) - s < std::chrono::duration_cast<std::chrono::nanoseconds>(kValidita).count();
}

}  // namespace tizzo::server
