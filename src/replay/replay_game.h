#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rules/replay/replay_log.h"

namespace tizzo {

// A log the engine cannot replay to its end as it says: the reason is for the operator.
class ReplayRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ReplayInput {
    replay::Log log;
    std::string challenge;  // the text a challenge-taken game played; empty otherwise
    std::filesystem::path assets;
    // Fresh folders of this replay's own: the app keeps its profile there.
    std::filesystem::path documents, temporary;
};

struct ReplayResult {
    int score = 0;
    std::vector<std::string> orders;  // "N:RECORD:POINTS", one per served order
    std::string challenge;            // the text a challenge-made game wrote
    std::uint32_t frames = 0;         // the frame the game ended on
};

// Plays the log's game again on the headless platform and the virtual clock: the game page
// built where the log says it began, each input at its frame. Throws ReplayRefused when the
// inputs do not fit the game (an event after the game's end, a game that does not end on
// the log's end frame, a challenge text that is not the one the log played).
ReplayResult replayGame(const ReplayInput& in);

}  // namespace tizzo
