#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

// The result pages of a game that is not a challenge.
std::unique_ptr<Pagina> creaPaginaFinaleOk(App& app);
std::unique_ptr<Pagina> creaPaginaFinaleKo(App& app);
std::unique_ptr<Pagina> creaPaginaFinaleOkSpot(App& app);

}  // namespace tizzo
