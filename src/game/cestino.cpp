#include "game/gioco.h"
#include "shell/app.h"

namespace tizzo {

void Gioco::installaTasto1() {
    tastoBarra(1, [this] { reset(); });
}

void Gioco::reset() {
    if (banco_.partita.finita) return;
    griglia_.svuota();
    piatti_.rimuoviContorni();
    // The glasses, their pours and their sounds, and the taps open again.
    spine_.svuota();
    resetVariabiliOggettiDaServire();
    griglia_.abilitaFiamma();
    piatti_.abilita();
}

}  // namespace tizzo
