#pragma once

#include <memory>

namespace tizzo {

class Driver;
class Gioco;
class PaginaGioco;

// The game that the `gioco` page of a driver's app is playing. The page manager keeps the
// pages it builds to itself, so the driver builds the game page through a factory of its own
// and remembers the page. Every command that looks at the game takes the access of its
// driver and keeps it: the first one registers the factory, the others share it.
class GameAccess {
public:
    static std::shared_ptr<const GameAccess> of(Driver& d);

    // The game on screen, or null when the game page is not built (before it, between
    // builds, after it). Read-only: the driver looks at the game, it never drives it.
    const Gioco* game() const;

private:
    PaginaGioco* pagina_ = nullptr;
};

}  // namespace tizzo
