/*
 * Drags feed a velocity in touch(); step() spends it on the offset.
 */
#include "leaderboard/scorrimento_classifica.h"

#include <algorithm>

namespace tizzo {

void ScorrimentoClassifica::step() {
    if (!scorre()) return;
    inerzia_.decay();
    y_ += inerzia_.velocity();
    // Content 450 high keeps y_ between -150 and 0.
    y_ = std::clamp(y_, -altezza_ + kFinestra, 0.0);
}

void ScorrimentoClassifica::touch(TouchPhase phase, double y) {
    if (phase == TouchPhase::Began)
        inerzia_.stop();
    else if (phase == TouchPhase::Moved)
        inerzia_.follow(y - ultimoY_);
    // Stored in every phase, so the first move after Began is measured from the touch-down point.
    ultimoY_ = y;
}

}  // namespace tizzo
