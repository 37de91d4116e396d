#pragma once

#include <memory>

namespace tizzo {

class App;
class Gioco;
class PaginaGioco;

// The game that the `gioco` page of an app is playing. The page manager keeps the pages it
// builds to itself, so the game page is built through a factory of our own that remembers
// the page. Every command that looks at the game takes the access of its app and keeps it:
// the first one registers the factory, the others share it.
class GameAccess {
public:
    static std::shared_ptr<const GameAccess> of(App& app);

    // The game on screen, or null when the game page is not built (before it, between
    // builds, after it). Read-only: whoever holds it looks at the game, never drives it.
    const Gioco* game() const;

private:
    PaginaGioco* pagina_ = nullptr;
};

}  // namespace tizzo
