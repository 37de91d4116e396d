#include "driver/driver.h"
#include "bot/game_access.h"
#include "game/gioco_campi.h"

namespace tizzo {

// `game FIELD` prints FIELD=value of the game on screen; `game` alone prints every field,
// one a line. Both fail when no game is on screen.
void registerGameCommands(Driver& d) {
    auto access = GameAccess::of(d.app());
    d.addCommand("game", [&d, access](const Driver::Args& a, const std::string&) {
        if (a.size() > 1) throw DriverError("usage: game [FIELD]");
        const Gioco* g = access->game();
        if (!g) throw DriverError("no game on screen");
        if (a.empty()) {
            for (const auto& nome : campiGioco())
                d.out() << nome << '=' << *campoGioco(*g, nome) << '\n';
            return;
        }
        auto v = campoGioco(*g, a[0]);
        if (!v) throw DriverError("no game field named " + a[0]);
        d.out() << a[0] << '=' << *v << '\n';
    });
}

}  // namespace tizzo
