#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

std::unique_ptr<Pagina> creaPaginaGioco(App& app);

}  // namespace tizzo
