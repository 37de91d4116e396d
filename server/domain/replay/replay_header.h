#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/replay/replay_kind.h"

namespace tizzo::server {

// What the service reads of a log before it replays it: which game it claims to be.
struct ReplayHeader {
    ReplayKind mode = ReplayKind::Classic;  // classic game, challenger's, challenged player's
    int level = 0;
    int duration = 0;                   // seconds
    std::optional<std::uint64_t> seed;  // classic and challenger games
    std::string challengeSha;           // a challenged player's game: the text's SHA-256, hex
};

// The header of a log, read by the rules floor's decoder, which checks the whole log; nothing
// when it refuses it (the replay would refuse it too, so it is not run).
std::optional<ReplayHeader> readReplayHeader(std::string_view log);

}  // namespace tizzo::server
