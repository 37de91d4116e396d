#include "house/house_game.h"

#include <stdexcept>

#include "app/pagine.h"
#include "bot/autoplay_bot.h"
#include "bot/game_access.h"
#include "rules/sfida_config.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"

namespace tizzo {

namespace {

// The wipe into the game page is over well before this.
constexpr double kEnterMs = 1400;

}  // namespace

int playHouseGame(const HouseGame& game, std::ostream& out) {
    std::string problem;
    if (!leggiStringaSfida(game.challenge, &problem))
        throw std::invalid_argument("the game refuses this challenge: " + problem);
    HeadlessOptions o;
    o.assets = game.assets;
    o.documents = game.documents;
    o.temporary = game.temporary;
    o.seed = game.skill.seed;
    // A house player talks to nobody: the service that started it has the result.
    o.offline = true;
    HeadlessPlatform hp(o);
    App app(hp.platform());
    registraPagine(app);
    auto access = GameAccess::of(app);
    hp.loop.runEvent([&] { app.avvio(); });

    auto& s = app.stato;
    s.loggato = true;
    s.user_id = std::string("1");
    s.inSfida = true;
    s.sfidante = false;
    s.sfida_stringa = game.challenge;
    hp.loop.runEvent([&] { app.pages.cambioSchermata("gioco"); });
    hp.loop.advanceBy(kEnterMs);
    AutoplayBot(BotTable{hp, app, out}, access, game.skill).run();
    out << "score=" << s.punteggio << '\n';
    return s.punteggio;
}

}  // namespace tizzo
