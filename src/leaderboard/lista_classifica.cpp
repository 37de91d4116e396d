#include "leaderboard/lista_classifica.h"

#include <algorithm>

#include "shell/app.h"

namespace tizzo {

namespace {

constexpr double kAltezzaRiga = 45;
constexpr double kPrimaRiga = 200;

}  // namespace

ListaClassifica::ListaClassifica(App& app, Group& parent, double cima, double cx, double larghezza)
    : app_(app),
      finestra_(app.stage.newGroup("listaClassifica")),
      righe_(app.stage.newGroup("righeClassifica")),
      // Rank 1's line fills the window's first 45 pixels.
      base_(cima + kAltezzaRiga / 2 - kPrimaRiga) {
    finestra_->clip = ClipRect{cx, cima + ScorrimentoClassifica::kFinestra / 2, larghezza,
                               ScorrimentoClassifica::kFinestra};
    finestra_->insert(righe_);
    parent.insert(finestra_);
    posiziona();
}

void ListaClassifica::aggiungi(const ObjectPtr& riga, double y) {
    riga->y = y;
    righe_->insert(riga);
    // Only the new row is measured: the rows already in place keep the span they gave, so a
    // long board builds in time linear in its rows.
    double x0, y0, x1, y1;
    if (!riga->boundsInParent(x0, y0, x1, y1)) return;
    if (!estensione_) {
        // The content spans from the first line's top, so a board that starts at a later
        // rank still scrolls to its last row.
        estensione_ = {std::min(y0, kPrimaRiga - kAltezzaRiga / 2), y1};
    } else {
        estensione_->first = std::min(estensione_->first, y0);
        estensione_->second = std::max(estensione_->second, y1);
    }
    scorrimento_.setAltezzaContenuto(estensione_->second - estensione_->first);
}

void ListaClassifica::step() {
    scorrimento_.step();
    posiziona();
}

void ListaClassifica::touch(const TouchEvent& e) {
    if (app_.stato.inpausa) return;
    scorrimento_.touch(e.phase, e.y);
}

bool ListaClassifica::rotella(const WheelEvent& e) {
    if (app_.stato.inpausa || app_.stato.inpausaBack || !scorrimento_.scorre()) return false;
    scorrimento_.rotella(e.dy);
    return true;
}

void ListaClassifica::posiziona() {
    righe_->y = base_ + scorrimento_.y();
}

}  // namespace tizzo
