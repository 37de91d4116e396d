#include "shell/help_page.h"

namespace tizzo {

std::unique_ptr<Pagina> creaPaginaHelp(App& app) {
    return std::make_unique<PaginaMinima>(app, "help");
}

}  // namespace tizzo
