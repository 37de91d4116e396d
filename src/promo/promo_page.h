#pragma once

#include <memory>

#include "shell/pagina.h"

namespace tizzo {

class ListaCoupon;
class ImmaginePromo;

// The page `promo`: the player's coupons with their countdowns, each coupon's picture and
// the promotion's regulation page.
class PaginaPromo : public Pagina {
public:
    explicit PaginaPromo(App& app);
    ~PaginaPromo() override;

    // The parts of the build on screen, or null between builds (for tests and the driver).
    ListaCoupon* lista() { return lista_.get(); }
    ImmaginePromo* immagine() { return immagine_.get(); }

protected:
    void build() override;
    void teardown() override;

private:
    std::unique_ptr<ImmaginePromo> immagine_;
    std::unique_ptr<ListaCoupon> lista_;
};

std::unique_ptr<Pagina> creaPaginaPromo(App& app);

}  // namespace tizzo
