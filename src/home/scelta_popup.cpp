/*
 * Builds a two-option pop-up once, hidden, and then only switches its group's visibility. crea()
 * has to come before mostra() and nascondi(), which use the group unchecked, while aperto() copes
 * without it. A release outside the options' box calls the caller's `chiudi`, which is responsible
 * for hiding the pop-up.
 */
#include "home/scelta_popup.h"

#include "home/tasto.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {
constexpr double kMezzoLato = 300;
constexpr double kAlto = 150, kBasso = 500;
constexpr double kVelo = 0.8;
}  // namespace

SceltaPopup::SceltaPopup(App& app, const std::string& prefisso, const std::string& titolo)
    : app_(app), prefisso_(prefisso), titolo_(titolo) {}

// The edges count as inside: with middleX = 640 the box runs from 340 to 940 in x and from 150 to
// 500 in y.
bool SceltaPopup::nelRiquadro(double middleX, double x, double y) {
    return x >= middleX - kMezzoLato && x <= middleX + kMezzoLato && y >= kAlto && y <= kBasso;
}

void SceltaPopup::crea(Group& g, Voce uno, Voce due, Scope& scope, std::function<void()> chiudi) {
    const auto& st = app_.stato;
    gruppo_ = app_.stage.newGroup(prefisso_);
    auto velo = app_.stage.newRect(app_.stage.width(), app_.stage.height(), Colour{0, 0, 0, 1});
    velo->x = st.middleX;
    velo->y = st.middleY;
    velo->alpha = kVelo;
    velo->name = prefisso_ + "Sfondo";
    // Goes in first so that the title and the options are drawn over it.
    gruppo_->insert(velo);
    qv_util::inserisciImg(app_, *gruppo_, titolo_, st.middleX, 105, prefisso_ + "Titolo");
    auto a = qv_util::inserisciImg(app_, *gruppo_, uno.immagine, st.middleX - 150, 330, uno.nome);
    auto b = qv_util::inserisciImg(app_, *gruppo_, due.immagine, st.middleX + 150, 330, due.nome);
    gruppo_->visible = false;
    g.insert(gruppo_);

    scope += tastoHome(app_, a, uno.azione);
    scope += tastoHome(app_, b, due.azione);
    scope += velo->addTouchListener([this, chiudi](const TouchEvent& e) {
        const auto& s = app_.stato;
        // While paused the touch is still consumed, so it does not pass through the veil.
        if (s.inpausa || s.inpausaBack) return true;
        if (e.phase == TouchPhase::Began) nascondiTastiera(app_);
        // middleX is read at the touch, not kept from the build.
        if (e.phase == TouchPhase::Ended && !nelRiquadro(s.middleX, e.x, e.y)) chiudi();
        return true;
    });
}

void SceltaPopup::mostra() {
    gruppo_->visible = true;
}

void SceltaPopup::nascondi() {
    gruppo_->visible = false;
}

}  // namespace tizzo
