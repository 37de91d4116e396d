#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

std::unique_ptr<Pagina> creaPaginaHelp(App& app);

}  // namespace tizzo
