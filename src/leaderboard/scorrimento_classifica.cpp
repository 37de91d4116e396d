#include "leaderboard/scorrimento_classifica.h"

#include <algorithm>

namespace tizzo {

namespace {

double versoZero(double v) {
    if (v >= 1) return v - 1;
    if (v <= -1) return v + 1;
    return 0;
}

}  // namespace

void ScorrimentoClassifica::step() {
    if (!scorre()) return;
    velocita_ = versoZero(velocita_);
    y_ += velocita_;
    y_ = std::clamp(y_, -altezza_ + kFinestra, 0.0);
}

void ScorrimentoClassifica::touch(TouchPhase phase, double y) {
    if (phase == TouchPhase::Began)
        velocita_ = 0;
    else if (phase == TouchPhase::Moved)
        velocita_ = std::clamp(y - ultimoY_, -kVelocitaMassima, kVelocitaMassima);
    ultimoY_ = y;
}

}  // namespace tizzo
