/*
 * Builds the consent pop-up and makes its continue button depend on the first tick box.
 * `continuaAttivo_`, the button's opacity and that box change together in two methods, so the look
 * and the behaviour agree.
 */
#include "home/account/pop_privacy.h"

#include "home/tasto.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {
constexpr double kContinuaSpento = 0.7;
}

PopPrivacy::PopPrivacy(App& app) : app_(app) {}

void PopPrivacy::crea(Group& g, Scope& scope, std::function<void()> continua) {
    const double mx = app_.stato.middleX;
    gruppo = app_.stage.newGroup("pop_privacy");
    qv_util::inserisciImg(app_, *gruppo, "image/login/privacy_sfondo.png", mx, 250);
    qv_util::inserisciImg(app_, *gruppo, "image/login/privacy_titolo.png", mx, 85);
    check1_.emplace(app_, "pop_privacy_check1", mx - 320, 190);
    gruppo->insert(check1_->immagine);
    qv_util::inserisciImg(app_, *gruppo, "image/login/consenso_testo1.png", mx, 190);
    check2_.emplace(app_, "pop_privacy_check2", mx - 320, 280);
    gruppo->insert(check2_->immagine);
    qv_util::inserisciImg(app_, *gruppo, "image/login/consenso_testo2.png", mx, 280);
    continua_ = qv_util::inserisciImg(app_, *gruppo, "image/login/privacy_continua.png", mx, 390,
                                      "pop_privacy_login");
    gruppo->y = kParcheggio;
    g.insert(gruppo);

    // The box is already toggled when this runs. Both methods set it again, which is harmless
    // because `imposta` does not call back.
    check1_->collega(scope, [this](bool s) {
        if (s)
            abilitaPrivacy1();
        else
            disabilitaPrivacy1();
    });
    // No callback: the second tick is optional and does not affect the button.
    check2_->collega(scope, nullptr);
    OpzioniTasto o;
    // Stopped, the button takes no touch at all: it neither clicks nor pulses.
    o.ignora = [this] { return !continuaAttivo_; };
    scope += tastoHome(app_, continua_, std::move(continua), o);
    // Comes last because it uses the box and the button made above; the pop-up thus starts with
    // the button stopped.
    disabilitaPrivacy1();
}

void PopPrivacy::abilitaPrivacy1() {
    check1_->imposta(true);
    continua_->alpha = 1;
    continuaAttivo_ = true;
}

void PopPrivacy::disabilitaPrivacy1() {
    check1_->imposta(false);
    continua_->alpha = kContinuaSpento;
    continuaAttivo_ = false;
}

// Goes through `disabilitaPrivacy1` rather than clearing the box directly, so the button stops
// along with the tick.
void PopPrivacy::togliSpunte() {
    disabilitaPrivacy1();
    check2_->imposta(false);
}

}  // namespace tizzo
