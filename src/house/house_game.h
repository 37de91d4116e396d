#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "bot/skill.h"

namespace tizzo {

struct HouseGame {
    std::string challenge;  // the challenger's text, as the service stores it
    BotSkill skill;
    std::filesystem::path assets;
    // Fresh folders of this game's own: the app keeps its profile there.
    std::filesystem::path documents, temporary;
};

// Plays the challenged player's side of a challenge on the virtual clock, as the app would
// on a device with the text accepted from the challenge list, with the player bot's
// touches at the given skill. Writes one line per served order and `score=N` at the end,
// and returns the score. Throws on a text the game would refuse or a game that does not end.
int playHouseGame(const HouseGame& game, std::ostream& out);

}  // namespace tizzo
