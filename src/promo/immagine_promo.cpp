/*
 * Requests a promotion picture, shows it in the layer and calls esciPromo a set delay after a
 * touch on it ends.
 */
#include "promo/immagine_promo.h"

#include "promo/immagine_remota.h"
#include "shell/app.h"

namespace tizzo {

// The timer, the listener and the request call back into this object, so they go first.
ImmaginePromo::~ImmaginePromo() {
    chiusura_.cancel();
    tocco_.reset();
    richiesta_.reset();
    if (img_) img_->removeSelf();
}

void ImmaginePromo::apri(const std::string& percorso) {
    concluse_.clear();
    richiesta_ = app_.servizio.immaginePromozione(
        percorso, [this](const ImmagineScaricata& s) { imgLoaded(s); });
}

void ImmaginePromo::imgLoaded(const ImmagineScaricata& s) {
    // Parked rather than destroyed, since this call comes from that request; the next apri empties
    // the list.
    concluse_.push_back(std::move(richiesta_));
    const auto& st = app_.stato;
    auto img = immagineRemota(app_, s, st.middleX, st.middleY);
    if (!img || !livello_ || aperta_) return;
    // The listener of a picture closed earlier; not this call's own.
    concluse_.push_back(std::move(tocco_));
    if (img_) img_->removeSelf();
    img_ = img;
    img_->name = "immaginePromo";
    livello_->insert(img_);
    aperta_ = true;
    tocco_ = img_->addTouchListener([this](const TouchEvent& e) {
        const auto& s2 = app_.stato;
        // During a pause the touch is taken but does not close the picture.
        if (s2.inpausa || s2.inpausaBack) return true;
        if (e.phase == TouchPhase::Ended && img_) {
            img_->removeSelf();
            chiusura_ = app_.loop.after(kRitardoChiusuraMs, [this] { esciPromo(); });
        }
        return true;
    });
}

}  // namespace tizzo
