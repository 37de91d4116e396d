#include "game/gioco_stato.h"

namespace tizzo {

void resetVariabiliOggettiDaServire(Preparazione& o) {
    o.carneScelta = 0;
    o.carneOggetto.reset();
    o.carnePosata = false;
    o.cotturaFinita = false;
    o.tagliErrati = 0;
    o.contornoPiatto1 = 0;
    o.contornoPiatto2 = 0;
    o.gruppoContorno1.reset();
    o.gruppoContorno2.reset();
    o.aggiunteScelte = {};
}

}  // namespace tizzo
