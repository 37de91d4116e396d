#include "shell/pagina.h"

#include "shell/app.h"

namespace tizzo {

void Pagina::creaPage() {
    // Pages draw into a group of their own, so the shell's overlays stay above whatever a
    // page adds later.
    gruppo_ = app_.stage.newGroup("pagina");
    app_.stage.root().insert(gruppo_);
    build();
}

void Pagina::destroyAll() {
    scope_.clear();
    teardown();
    if (gruppo_) {
        gruppo_->removeSelf();
        gruppo_->clear();
        gruppo_.reset();
    }
}

void PaginaMinima::build() {
    if (!declares_.empty()) app_.stato.paginaAperta = declares_;
}

}  // namespace tizzo
