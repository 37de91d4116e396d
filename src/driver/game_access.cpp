#include "driver/game_access.h"

#include <map>
#include <utility>

#include "driver/driver.h"
#include "game/gioco_page.h"

namespace tizzo {

namespace {

// One entry per driver, alive while its factory or a command holds it; a dead driver's
// entry has expired, so a new driver at the same address registers afresh.
std::map<const Driver*, std::weak_ptr<GameAccess>>& registro() {
    static std::map<const Driver*, std::weak_ptr<GameAccess>> r;
    return r;
}

}  // namespace

std::shared_ptr<const GameAccess> GameAccess::of(Driver& d) {
    auto& r = registro();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second.expired())
            it = r.erase(it);
        else
            ++it;
    }
    if (auto it = r.find(&d); it != r.end()) return it->second.lock();
    auto access = std::shared_ptr<GameAccess>(new GameAccess());
    std::weak_ptr<GameAccess> weak = access;
    d.app().pages.registerPage("gioco", [weak](App& app) {
        auto p = std::make_unique<PaginaGioco>(app);
        if (auto a = weak.lock()) a->pagina_ = p.get();
        return p;
    });
    r[&d] = access;
    return access;
}

const Gioco* GameAccess::game() const {
    return pagina_ ? std::as_const(*pagina_).gioco() : nullptr;
}

}  // namespace tizzo
