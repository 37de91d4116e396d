#include "game/gioco_page.h"

namespace tizzo {

std::unique_ptr<Pagina> creaPaginaGioco(App& app) {
    return std::make_unique<PaginaMinima>(app, "gioco");
}

}  // namespace tizzo
