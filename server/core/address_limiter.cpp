/*
 * Keeps a start time and an event count per address, all under one mutex. The public calls lock it
 * and then use the Locked helpers, so take can test and count as one step. No timer clears old
 * windows: an expired one no longer blocks, and the next count restarts it.
 */
#include "core/address_limiter.h"

#include <algorithm>

namespace tizzo::server {

AddressLimiter::AddressLimiter(int limit, std::int64_t windowSeconds, std::size_t maxAddresses)
    : limit_(limit),
      window_(windowSeconds),
      maxAddresses_(std::max<std::size_t>(maxAddresses, 1)) {}

// With a limit of 3 and a 60-second window begun at 100, the third event blocks the address
// through 159; at 160 it is free.
bool AddressLimiter::blockedLocked(const std::string& address, std::int64_t now) const {
    auto it = windows_.find(address);
    return it != windows_.end() && now < it->second.start + window_ && it->second.events >= limit_;
}

void AddressLimiter::countLocked(const std::string& address, std::int64_t now) {
    auto it = windows_.find(address);
    if (it == windows_.end()) {
        if (windows_.size() >= maxAddresses_) makeRoom(now);
        it = windows_.emplace(address, Window{now, 0}).first;
    } else if (now >= it->second.start + window_) {
        it->second = Window{now, 0};
    }
    ++it->second.events;
}

void AddressLimiter::makeRoom(std::int64_t now) {
    std::erase_if(windows_, [&](const auto& w) { return now >= w.second.start + window_; });
    if (windows_.size() < maxAddresses_) return;
    // The constructor raises the maximum to at least 1, so the map is not empty here and there is
    // an entry to erase.
    auto oldest = std::min_element(
        windows_.begin(), windows_.end(),
        [](const auto& a, const auto& b) { return a.second.start < b.second.start; });
    windows_.erase(oldest);
}

bool AddressLimiter::blocked(const std::string& address, std::int64_t now) const {
    std::lock_guard lock(m_);
    return blockedLocked(address, now);
}

void AddressLimiter::count(const std::string& address, std::int64_t now) {
    std::lock_guard lock(m_);
    countLocked(address, now);
}

bool AddressLimiter::take(const std::string& address, std::int64_t now) {
    std::lock_guard lock(m_);
    if (blockedLocked(address, now)) return false;
    countLocked(address, now);
    return true;
}

}  // namespace tizzo::server
