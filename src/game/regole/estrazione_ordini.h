#pragma once

#include <string>

#include "platform/services.h"
#include "rules/ordini.h"

namespace tizzo {

// The order draw, on the game's one random stream, so that a seed replays the same orders.

// Draws a new order. In grill-mix mode also resets `stepCotturaGrillMix`. The caller clears
// the prepared order first.
Combinazione creaCombinazione(const ParametriLivello& p, bool grillMix, Random& random,
                              int& stepCotturaGrillMix);

// Draws the next order of a challenge (never grill mix) and appends its record and "a".
Combinazione addOrdineSfida(std::string& sfida_stringa, const ParametriLivello& p, Random& random);

}  // namespace tizzo
