/*
 * Puts sides and toppings back to nothing chosen, dropping only its own references to the picture
 * groups.
 */
#include "game/gioco_stato.h"

namespace tizzo {

void resetVariabiliOggettiDaServire(Preparazione& o) {
    o.contornoPiatto1 = 0;
    o.contornoPiatto2 = 0;
    o.gruppoContorno1.reset();
    o.gruppoContorno2.reset();
    o.aggiunteScelte = {};
}

}  // namespace tizzo
