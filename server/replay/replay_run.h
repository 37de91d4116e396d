#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/configurazione.h"
#include "domain/replay/replay_kind.h"

namespace tizzo::server {

// One uploaded log to replay, as the upload endpoint checked it.
struct ReplayJob {
    std::int64_t account = 0;
    ReplayKind kind = ReplayKind::Classic;
    std::string log;
    std::string logSha;
    std::optional<std::int64_t> seed{};
    std::string challengeSha{};     // closed: the challenge's text hash
    std::string challengeText{};    // closed: the stored text, given to the replay as a file
    std::int64_t answerHandle = 0;  // closed: the handle the close will name
};

// What one run of the replay program gave.
struct ReplayOutcome {
    bool verified = false;  // it ended well and printed a score (and, made, a challenge)
    std::optional<std::int64_t> score;
    std::string challengeText;  // made: the text the game produced
    std::int64_t frames = 0;
    std::string reason;  // refused: the program's `error=` or how it ended
    std::int64_t cpuMs = 0;
};

// Writes the log (and the challenge text) to private files in `tempDir` (0600, made
// exclusively under random names, removed after), runs `program` on them under the settings'
// CPU, memory and wall-time limits and reads its answer. Never throws.
ReplayOutcome runReplay(const ReplaySettings& settings, const std::filesystem::path& program,
                        const std::filesystem::path& tempDir, const ReplayJob& job);

// tizzo-replay beside tizzo-server.
std::filesystem::path defaultReplayProgram();

}  // namespace tizzo::server
