#include "core/salute_storage.h"

#include <gtest/gtest.h>

#include <optional>

namespace tizzo::server {
namespace {

using namespace std::chrono_literals;

// The liveness check is answered from memory only while a probe committed less than
// kValidita ago and no storage error came after that probe began.
TEST(SaluteStorage, MemoryAnswersOnlyAfterARecentProbeWithNoErrorSince) {
    const SaluteStorage::Istante t0{std::chrono::hours(1)};
    struct Caso {
        const char* nome;
        std::optional<SaluteStorage::Istante> sonda, errore;
        SaluteStorage::Istante ora;
        bool buona;
    };
    const Caso casi[] = {
        {"no probe yet", {}, {}, t0, false},
        {"a probe just now", t0, {}, t0 + 10ms, true},
        {"a probe too long ago", t0, {}, t0 + SaluteStorage::kValidita, false},
        {"an error after the probe began", t0, t0 + 1ms, t0 + 2ms, false},
        {"an error at the probe's start", t0, t0, t0 + 2ms, false},
        {"a probe begun after the error", t0 + 5ms, t0, t0 + 6ms, true},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        SaluteStorage s;
        if (k.sonda) s.sondaRiuscita(*k.sonda);
        if (k.errore) s.errore(*k.errore);
        EXPECT_EQ(s.buona(k.ora), k.buona);
    }
    // An older probe committing late does not hide a newer error.
    SaluteStorage s;
    s.sondaRiuscita(t0 + 5ms);
    s.errore(t0 + 6ms);
    s.sondaRiuscita(t0 + 1ms);
    EXPECT_FALSE(s.buona(t0 + 7ms));
}

}  // namespace
}  // namespace tizzo::server
