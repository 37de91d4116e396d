/*
 * Assembles the promotions page and connects its two parts, the coupon list and the full-screen
 * picture. The list knows the picture through two callbacks, one asking whether it is open and one
 * opening it, and both hold a raw pointer to it. The picture is therefore created before the list
 * and destroyed after it.
 */
#include "promo/promo_page.h"

#include "promo/immagine_promo.h"
#include "promo/lista_coupon.h"
#include "promo/tasto_promo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kBoxY = 365, kTitoloY = 68, kListaY = 375;
constexpr double kIndietroX = 80, kRegolamentoX = 1190, kTastiY = 68;

}  // namespace

PaginaPromo::PaginaPromo(App& app) : Pagina(app) {}
// Defined here because the header merely declares ListaCoupon and ImmaginePromo, and destroying
// the unique_ptrs needs their full types.
PaginaPromo::~PaginaPromo() = default;

void PaginaPromo::build() {
    auto& st = app_.stato;
    auto& g = *gruppo_;
    // 1.
    qv_util::inserisciImg(app_, g, "image/promo/promo_sfondo.png", st.middleX, st.middleY,
                          "promo_sfondo");
    auto box =
        qv_util::inserisciImg(app_, g, "image/promo/promo_box.png", st.middleX, kBoxY, "promo_box");
    qv_util::inserisciImg(app_, g, "image/promo/promo_titolo.png", st.middleX, kTitoloY,
                          "promo_titolo");
    auto indietro = qv_util::inserisciImg(app_, g, "image/sfide/sfide_indietro.png", kIndietroX,
                                          kTastiY, "promo_indietro");
    auto regolamento = qv_util::inserisciImg(app_, g, "image/sfide/sfide_regolamento.png",
                                             kRegolamentoX, kTastiY, "promo_regolamento");

    immagine_ = std::make_unique<ImmaginePromo>(app_);
    ImmaginePromo* immagine = immagine_.get();
    lista_ = std::make_unique<ListaCoupon>(
        app_, ListaCoupon::Azioni{[immagine] { return immagine->aperta(); },
                                  [immagine](const Coupon& c) { immagine->apri(c.immagine()); }});
    // 2.
    lista_->crea(g, box, st.middleX, kListaY);
    immagine_->crea(g);
    scope_ += tastoPromo(
        app_, indietro, [immagine] { return immagine->aperta(); },
        [this] { app_.pages.cambioSchermata("home"); });
    // The regulation stays reachable while a picture is open.
    scope_ += tastoPromo(app_, regolamento, {}, [this] {
        // The contest number is read at the press, so a change since the build is followed.
        app_.servizio.apriRegolamento(app_.stato.nConcorsoAttivoPromo);
    });
    // 3.
    st.couponList.clear();
    st.serverDate.clear();
    // 4.
    lista_->getCouponList();
    // 5.
    scope_ += app_.loop.onAppEvent("receiveNotification", [this](const AppEventData& e) {
        // A notification of type "4" reloads the list. If a request is already running,
        // getCouponList notes the wish and repeats the request after the answer.
        auto it = e.find("type");
        if (it != e.end() && it->second == "4" && lista_) lista_->getCouponList();
    });
}

void PaginaPromo::teardown() {
    // The list first: its rows ask the picture whether it is open.
    lista_.reset();
    immagine_.reset();
}

std::unique_ptr<Pagina> creaPaginaPromo(App& app) {
    return std::make_unique<PaginaPromo>(app);
}

}  // namespace tizzo
