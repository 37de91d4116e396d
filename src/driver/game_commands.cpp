#include <memory>

#include "driver/driver.h"
#include "game/gioco_campi.h"
#include "game/gioco_page.h"

namespace tizzo {

// `game FIELD` prints FIELD=value of the game on screen; `game` alone prints every field,
// one a line. Both fail when no game is on screen.
void registerGameCommands(Driver& d) {
    // The page manager keeps the page it builds; the driver remembers which one it is.
    auto pagina = std::make_shared<PaginaGioco*>(nullptr);
    d.app().pages.registerPage("gioco", [pagina](App& app) {
        auto p = std::make_unique<PaginaGioco>(app);
        *pagina = p.get();
        return p;
    });
    d.addCommand("game", [&d, pagina](const Driver::Args& a, const std::string&) {
        if (a.size() > 1) throw DriverError("usage: game [FIELD]");
        const Gioco* g = *pagina ? (*pagina)->gioco() : nullptr;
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
