#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

// The page `intro_concorso`: the running contest's announcement picture, shown for a while
// from its arrival before the app passes on to `primaPagina`.
std::unique_ptr<Pagina> creaPaginaIntroConcorso(App& app);

}  // namespace tizzo
