#include "game/gioco.h"

namespace tizzo {

// The plates and the side carousel, the topping ring, the taps, the bin and the pause
// pop-up come with the rest of the station. Until then these steps of the game's start,
// of the arrival of an order and of serving do nothing: the plates and taps take no
// touch, tasto1 and tasto2 do nothing and the back key opens no pop-up.

void Gioco::creaTendina2() {}
void Gioco::creaTendina3() {}
void Gioco::creaPopPausa() {}
void Gioco::installaEnterPausa() {}
void Gioco::installaTasto1() {}
void Gioco::installaTasto2() {}
void Gioco::abilitaPiatti() {}
void Gioco::disabilitaPiatti() {}
void Gioco::abilitaSpine() {}
void Gioco::disabilitaSpine() {}

}  // namespace tizzo
