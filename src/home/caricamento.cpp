#include "home/caricamento.h"

#include "home/account/campi_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

Caricamento::Caricamento(App& app, CampiTesto& campi) : app_(app), campi_(campi) {}

void Caricamento::crea(Group& g, Scope& scope) {
    const auto& st = app_.stato;
    blackLoading_ = app_.stage.newGroup("blackLoading");
    auto bg = app_.stage.newRect(app_.stage.width(), app_.stage.height(), Colour{0, 0, 0, 1});
    bg->name = "blackLoadingBg";
    bg->x = st.middleX;
    bg->y = st.middleY;
    bg->alpha = 0.8;
    blackLoading_->insert(bg);
    qv_util::inserisciImg(app_, *blackLoading_, "image/home/home_loading.png", st.middleX,
                          st.middleY, "blackLoadingImg");
    blackLoading_->visible = false;
    g.insert(blackLoading_);
    // Nothing under the veil can be touched while it is up.
    scope += bg->addTouchListener([](const TouchEvent&) { return true; });
}

void Caricamento::openBlackLoading() {
    app_.stato.inpausa = true;
    blackLoading_->toFront();
    blackLoading_->visible = true;
    campi_.parcheggia();
}

void Caricamento::closeBlackLoading() {
    app_.stato.inpausa = false;
    blackLoading_->visible = false;
    // Fields the exit pop-up keeps parked stay parked; the per-frame check brings them back.
    if (campi_.testiInVista) campi_.riposiziona();
}

}  // namespace tizzo
