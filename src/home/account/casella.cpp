/*
 * Keeps a tick and its two-frame picture in step. A touch flips both through `imposta` and then
 * reports the new value; calling `imposta` directly reports nothing.
 */
#include "home/account/casella.h"

#include "home/tasto.h"
#include "shell/app.h"

namespace tizzo {

Casella::Casella(App& app, const std::string& nome, double x, double y) : app_(app) {
    immagine = app.stage.newFrameAnim(
        {"image/login/login_check0001.png", "image/login/login_check0002.png"});
    immagine->name = nome;
    immagine->x = x;
    immagine->y = y;
}

void Casella::collega(Scope& scope, std::function<void(bool)> cambiata) {
    cambiata_ = std::move(cambiata);
    OpzioniTasto o;
    o.pulse = false;
    scope += tastoHome(
        app_, immagine,
        [this] {
            // The state changes before the callback, which may therefore call `imposta` again
            // without looping.
            imposta(!spuntata_);
            if (cambiata_) cambiata_(spuntata_);
        },
        o);
}

void Casella::imposta(bool s) {
    spuntata_ = s;
    immagine->setFrame(s ? 2 : 1);
}

}  // namespace tizzo
