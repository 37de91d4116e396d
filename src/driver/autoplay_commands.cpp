#include "driver/autoplay_bot.h"
#include "driver/driver.h"
#include "driver/game_access.h"

namespace tizzo {

namespace {

constexpr double kDefaultReactionMs = 250;

}  // namespace

// `autoplay [REACTION_MS]` plays the game on screen to its end with touches, as a player
// would, taking REACTION_MS between two actions.
void registerAutoplayCommands(Driver& d) {
    auto access = GameAccess::of(d);
    d.addCommand("autoplay", [&d, access](const Driver::Args& a, const std::string&) {
        if (a.size() > 1) throw DriverError("usage: autoplay [REACTION_MS]");
        const double reaction = a.empty() ? kDefaultReactionMs : parseNumber(a[0]);
        if (!(reaction >= 0 && reaction <= 5000))
            throw DriverError("autoplay needs a reaction time from 0 to 5000 ms");
        AutoplayBot(d, access, reaction).run();
    });
}

}  // namespace tizzo
