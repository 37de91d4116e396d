#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tizzo::server {

// Counts events (failed handles, lookups) per client address in a fixed window of the
// service's clock, so tests can move it exactly. An address that reached the limit is held
// back until its window ends. Thread-safe; at most `maxAddresses` are remembered (the ones
// whose window is over go first, then the oldest window).
class AddressLimiter {
public:
    AddressLimiter(int limit, std::int64_t windowSeconds, std::size_t maxAddresses = 65536);

    // Whether the address has used up its window.
    bool blocked(const std::string& address, std::int64_t now) const;
    // One more event for the address.
    void count(const std::string& address, std::int64_t now);
    // For limits on requests themselves: false when blocked, otherwise counts this one.
    bool take(const std::string& address, std::int64_t now);

    int limit() const { return limit_; }
    std::int64_t windowSeconds() const { return window_; }

private:
    struct Window {
        std::int64_t start = 0;
        int events = 0;
    };
    bool blockedLocked(const std::string& address, std::int64_t now) const;
    void countLocked(const std::string& address, std::int64_t now);
    void makeRoom(std::int64_t now);

    const int limit_;
    const std::int64_t window_;
    const std::size_t maxAddresses_;
    mutable std::mutex m_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace tizzo::server
