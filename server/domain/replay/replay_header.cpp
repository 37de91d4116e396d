#include "domain/replay/replay_header.h"

#include <sstream>

#include "core/testo.h"

namespace tizzo::server {

// Placeholder text header until the game's log format is in the rules floor:
// "tizzo-log MODE LEVEL DURATION SEED-OR-SHA" on the first line.
std::optional<ReplayHeader> readReplayHeader(std::string_view log) {
    const auto end = log.find('\n');
    std::istringstream in(std::string(log.substr(0, end)));
    std::string magic, mode, level, duration, last;
    if (!(in >> magic >> mode >> level >> duration >> last) || magic != "tizzo-log")
        return std::nullopt;
    ReplayHeader h;
    const auto kind = replayKindFrom(mode);
    const auto l = intero(level, 1, 10);
    const auto d = intero(duration, 1, 3600);
    if (!kind || !l || !d) return std::nullopt;
    h.mode = *kind;
    h.level = static_cast<int>(*l);
    h.duration = static_cast<int>(*d);
    if (h.mode == ReplayKind::Closed) {
        h.challengeSha = last;
    } else {
        const auto s = intero(last, 0, 9'000'000'000'000'000'000LL);
        if (!s) return std::nullopt;
        h.seed = static_cast<std::uint64_t>(*s);
    }
    return h;
}

}  // namespace tizzo::server
