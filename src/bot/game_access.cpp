#include "bot/game_access.h"

#include <map>
#include <utility>

#include "shell/app.h"
#include "game/gioco_page.h"

namespace tizzo {

namespace {

// One entry per app, alive while its factory or a command holds it; a dead app's entry has
// expired, so a new app at the same address registers afresh.
std::map<const App*, std::weak_ptr<GameAccess>>& registro() {
    static std::map<const App*, std::weak_ptr<GameAccess>> r;
    return r;
}

}  // namespace

std::shared_ptr<const GameAccess> GameAccess::of(App& app) {
    auto& r = registro();
    for (auto it = r.begin(); it != r.end();) {
        if (it->second.expired())
            it = r.erase(it);
        else
            ++it;
    }
    if (auto it = r.find(&app); it != r.end()) return it->second.lock();
    auto access = std::shared_ptr<GameAccess>(new GameAccess());
    std::weak_ptr<GameAccess> weak = access;
    app.pages.registerPage("gioco", [weak](App& owner) {
        auto p = std::make_unique<PaginaGioco>(owner);
        if (auto held = weak.lock()) held->pagina_ = p.get();
        return p;
    });
    r[&app] = access;
    return access;
}

const Gioco* GameAccess::game() const {
    return pagina_ ? std::as_const(*pagina_).gioco() : nullptr;
}

}  // namespace tizzo
