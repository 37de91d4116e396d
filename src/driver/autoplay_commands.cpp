#include "bot/autoplay_bot.h"
#include "bot/game_access.h"
#include "driver/driver.h"

namespace tizzo {

namespace {

constexpr double kDefaultReactionMs = 250;

}  // namespace

// `autoplay [REACTION_MS]` plays the game on screen to its end with touches, as a player
// would, taking REACTION_MS between two actions.
void registerAutoplayCommands(Driver& d) {
    auto access = GameAccess::of(d.app());
    d.addCommand("autoplay", [&d, access](const Driver::Args& a, const std::string&) {
        if (a.size() > 1) throw DriverError("usage: autoplay [REACTION_MS]");
        const double reaction = a.empty() ? kDefaultReactionMs : parseNumber(a[0]);
        if (!(reaction >= 0 && reaction <= 5000))
            throw DriverError("autoplay needs a reaction time from 0 to 5000 ms");
        BotSkill skill;
        skill.reactionMs = reaction;
        try {
            AutoplayBot(d.table(), access, skill).run();
        } catch (const BotError& e) {
            throw DriverError(e.what());
        }
    });
}

}  // namespace tizzo
