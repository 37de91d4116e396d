#pragma once

#include <memory>

#include "game/gioco.h"
#include "shell/pagina.h"

namespace tizzo {

// The grill station page, `gioco`: each build plays one game.
class PaginaGioco : public Pagina {
public:
    explicit PaginaGioco(App& app);
    ~PaginaGioco() override;

    // The game on screen, or null between builds.
    const Gioco* gioco() const { return gioco_.get(); }
    Gioco* gioco() { return gioco_.get(); }

protected:
    void build() override;
    void teardown() override;

private:
    std::unique_ptr<Gioco> gioco_;
};

std::unique_ptr<Pagina> creaPaginaGioco(App& app);

}  // namespace tizzo
