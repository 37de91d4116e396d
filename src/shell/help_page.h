#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

// The page `help`: the help carousel shown over its own background before a beginner's
// game; its forward button starts the game.
std::unique_ptr<Pagina> creaPaginaHelp(App& app);

}  // namespace tizzo
