/*
 * Decodes a replay log and copies out its level, duration and mode. The mode decides what
 * identifies the game: a seed for classic and challenger games, the challenge text's hash for a
 * challenged player's.
 */
#include "domain/replay/replay_header.h"

#include "rules/replay/replay_log.h"

namespace tizzo::server {

std::optional<ReplayHeader> readReplayHeader(std::string_view log) {
    const auto decoded =
        replay::decode(reinterpret_cast<const std::uint8_t*>(log.data()), log.size());
    if (!decoded) return std::nullopt;
    ReplayHeader h;
    h.level = decoded->level;
    h.duration = decoded->duration;
    switch (decoded->mode) {
        case replay::Mode::Classic:
            h.mode = ReplayKind::Classic;
            h.seed = decoded->seed;
            break;
        case replay::Mode::ChallengeMade:
            h.mode = ReplayKind::Made;
            h.seed = decoded->seed;
            break;
        case replay::Mode::ChallengeTaken:
            h.mode = ReplayKind::Closed;
            // The high half of each byte goes first, so 0x3F becomes "3f". The digits are lower
            // case, as in sha256Hex.
            for (std::uint8_t b : decoded->challengeHash) {
                h.challengeSha += "0123456789abcdef"[b >> 4];
                h.challengeSha += "0123456789abcdef"[b & 15];
            }
            break;
    }
    return h;
}

}  // namespace tizzo::server
