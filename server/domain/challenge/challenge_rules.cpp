/*
 * Decides, without touching storage, whether a challenge text and its scores are acceptable and
 * how an ended challenge counts for each player. The text has to be checked first, because both
 * score bounds are computed from its parsed form. Results and leave flags are worked out for one
 * side at a time, so a caller asks once per player.
 */
#include "domain/challenge/challenge_rules.h"

#include <algorithm>

namespace tizzo::server {

namespace {

bool offered(const std::vector<int>& items, int id) {
    return std::find(items.begin(), items.end(), id) != items.end();
}

// A record the challenger's game could have drawn at this level.
std::string checkRecord(const Combinazione& c, const ParametriLivello& level) {
    if (!offered(level.carni, c.carne)) return "meat not offered at the level";
    if (c.nBibite != 1) return "challenge orders carry one drink";
    if (!offered(level.bibite, c.bibite[0])) return "drink not offered";
    if (!offered(level.contorni, c.contorno2)) return "side not offered at the level";
    // A contorno1 of 0 passes without a lookup, while contorno2 must be among the level's sides.
    if (c.contorno1 != 0 && !offered(level.contorni, c.contorno1))
        return "side not offered at the level";
    return "";
}

}  // namespace

ConfigCheck checkChallengeConfig(const std::string& text) {
    ConfigCheck out;
    // Tested before parsing, so the parser is never handed more than 15360 characters.
    if (text.size() > kMaxConfigLength) {
        out.reason = "configuration too long";
        return out;
    }
    std::string why;
    auto config = leggiStringaSfida(text, &why);
    if (!config) {
        out.reason = why;
        return out;
    }
    if (!tempoSfidaOfferto(config->tempo)) {
        out.reason = "duration";
        return out;
    }
    if (static_cast<int>(config->ordini.size()) > config->tempo) {
        out.reason = "more records than seconds";
        return out;
    }
    const ParametriLivello level = setLivelli(config->livello, false);
    for (std::size_t i = 0; i < config->ordini.size(); ++i) {
        why = checkRecord(config->ordini[i], level);
        if (!why.empty()) {
            out.reason = "record " + std::to_string(i + 1) + ": " + why;
            return out;
        }
    }
    out.config = std::move(config);
    return out;
}

bool plausibleChallengerScore(std::int64_t score1, const ConfigSfida& config) {
    // With 12 records the accepted range is 0 to 1200.
    return score1 >= 0 &&
           score1 <= kMaxPointsPerOrder * static_cast<std::int64_t>(config.ordini.size());
}

bool plausibleAnswerScore(std::int64_t score2, const ConfigSfida& config) {
    // A tempo of 60 allows up to 6000, however few records the text holds.
    return score2 >= 0 && score2 <= kMaxPointsPerOrder * config.tempo;
}

SideResult resultFor(Side side, Ending ending, std::int64_t score1, std::int64_t score2) {
    switch (ending) {
        case Ending::LeftByChallenger:
            return side == Side::Challenger ? SideResult{false, 0} : SideResult{true, 3};
        case Ending::LeftByChallenged:
            return side == Side::Challenged ? SideResult{false, 0} : SideResult{true, 3};
        case Ending::Played:
            break;
    }
    // Both comparisons include equality, so 500 against 500 gives each side a win and 3 points,
    // while 500 against 400 gives 3 and 1.
    const bool won = side == Side::Challenger ? score1 >= score2 : score2 >= score1;
    return won ? SideResult{true, 3} : SideResult{false, 1};
}

std::string leaveFlagFor(Side viewer, Ending ending) {
    if (ending == Ending::Played) return "0";
    // The two tests agree exactly when the viewer is the one who left: for LeftByChallenged, a
    // Challenged viewer gives false == false and so gets "1".
    const bool viewerLeft = (ending == Ending::LeftByChallenger) == (viewer == Side::Challenger);
    return viewerLeft ? "1" : "2";
}

}  // namespace tizzo::server
