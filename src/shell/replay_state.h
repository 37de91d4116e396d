#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/replay/replay_log.h"

namespace tizzo {

// What outlives one game for the service's check: the seed the service issued for the next
// classic game, and the encoded log and served orders of the game just ended.
struct ReplayState {
    std::optional<std::uint64_t> issuedSeed;
    // Empty until a game ends; a game left from the pause leaves none.
    std::vector<std::uint8_t> lastLog;
    replay::Mode lastMode = replay::Mode::Classic;
    // The log has gone to the service (once per game; a retried call goes without it).
    bool lastLogSent = false;
    // The seed of the last game came from the service (a classic score it can check).
    bool lastSeedIssued = false;
    std::vector<std::string> lastOrders;
    std::uint64_t gamesStarted = 0, gamesEnded = 0;
};

}  // namespace tizzo
