#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/sfida_config.h"

namespace tizzo::server {

// What the service accepts and decides about a challenge, without storage.

// A served order earns at most this many points; a challenge game adds no bonus.
inline constexpr std::int64_t kMaxPointsPerOrder = 100;
// The longest configuration text accepted: one order shown per second of a 240 s game,
// each record well under 64 characters.
inline constexpr std::size_t kMaxConfigLength = 240 * 64;

struct ConfigCheck {
    std::optional<ConfigSfida> config;  // set when the text is accepted
    std::string reason;                 // why not, for the log; never shown to a player
};

// The text as the game reads it, plus what a real challenger's game always writes: a level
// of 1–10, one of the offered durations, at least one record and every record drawn from
// that level's items with one drink; no more records than seconds of play.
ConfigCheck checkChallengeConfig(const std::string& text);

// The challenger's score can come only from orders he was shown: each record served at most
// once, for at most 100 points.
bool plausibleChallengerScore(std::int64_t score1, const ConfigSfida& config);
// The challenged player meets the records again from the first, so his bound is the game's
// length: at most one served order per second.
bool plausibleAnswerScore(std::int64_t score2, const ConfigSfida& config);

// How a finished challenge ended.
enum class Ending { Played, LeftByChallenger, LeftByChallenged };

enum class Side { Challenger = 1, Challenged = 2 };

struct SideResult {
    bool won = false;
    int points = 0;  // on the challenge board
};

// Played to the end, the higher score wins and a draw is a win for both (each player's
// client shows a draw as won); a player who leaves loses and his opponent wins. A win is 3
// points, a loss played to the end 1, a loss by leaving 0.
SideResult resultFor(Side side, Ending ending, std::int64_t score1, std::int64_t score2);

// Field 9 of a finished challenge as the viewer sees it: "1" he left, "2" his opponent left,
// "0" played to the end.
std::string leaveFlagFor(Side viewer, Ending ending);

}  // namespace tizzo::server
