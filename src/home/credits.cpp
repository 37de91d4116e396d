/*
 * Shows and hides the credits picture by fading it; it stays in the scene at alpha 0, and tocchi_
 * decides whether it takes touches.
 */
#include "home/credits.h"

#include "home/tasto.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

Credits::Credits(App& app, HomeStato& stato) : app_(app), stato_(stato) {}

void Credits::crea(Group& g, Scope& scope) {
    const auto& st = app_.stato;
    credits = qv_util::inserisciImg(app_, g, "image/home/home_credits.png", st.middleX, st.middleY,
                                    "credits");
    credits->alpha = 0;
    scope += credits->addTouchListener([this](const TouchEvent& e) {
        // While closed, the touch is passed on, so the invisible picture doesn't block the page.
        if (!tocchi_) return false;
        if (e.phase == TouchPhase::Began) app_.sounds.playAudio(3);
        if (e.phase == TouchPhase::Ended && azioni_) closeCredits(*azioni_);
        return true;
    });
}

void Credits::openCredits(const HomeAzioni& a) {
    // Only the address is kept for the closing touch, so the actions must outlive the picture's
    // listener.
    azioni_ = &a;
    stato_.creditsAperti = true;
    tocchi_ = true;
    a.sfumo(1, 400);
    muovi(app_, credits, {{"alpha", 1}});
    a.bassiVia();
}

void Credits::closeCredits(const HomeAzioni& a) {
    stato_.creditsAperti = false;
    tocchi_ = false;
    a.sfumo(0, 150);
    // The picture fades as slowly as it came.
    muovi(app_, credits, {{"alpha", 0}});
    a.bassiARiposo();
}

}  // namespace tizzo
