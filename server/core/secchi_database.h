#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "storage/storage.h"

namespace tizzo::server {

// The rate limits' buckets kept in the database every server of a cluster shares
// (`rate_limits`), so that an address gets a rule's count once, whichever servers take its
// requests. The same bucket as in memory (`core/limiti_richieste.h`): `quante` in any
// `secondi`, refilled evenly. Each take is one upsert committed on its own on a connection
// of this object, outside any request's transaction: a handler's transaction that runs again
// after a serialization failure never spends twice, and two servers taking from one bucket
// at once each see the other's take. Buckets idle for their window (full again) are pruned
// now and then. Thread-safe.
class SecchiDatabase {
public:
    explicit SecchiDatabase(std::unique_ptr<Storage> db);

    // Takes one from the bucket of (rule, address), or only looks without `spendi`: whether
    // there was one. `ora`: seconds on the rule's clock (the service clock's); none for the
    // database's own clock. Throws ErroreStorage when the database cannot answer.
    bool prendi(std::string_view regola, double quante, double secondi, std::string_view indirizzo,
                std::optional<std::int64_t> ora, bool spendi);

    // How often a server prunes one rule's buckets.
    static constexpr std::chrono::seconds kPotatura{60};

private:
    std::mutex m_;
    std::unique_ptr<Storage> db_;
    // Rule: when this server pruned its buckets last.
    std::map<std::string, std::chrono::steady_clock::time_point, std::less<>> potate_;
};

}  // namespace tizzo::server
