#include "challenge/scorrimento_sfida.h"

#include <algorithm>

namespace tizzo {

void ScorrimentoSfida::reset(double base, double altezza, double contenuto) {
    base_ = base;
    altezza_ = altezza;
    contenuto_ = contenuto;
    y_ = base;
    inizioY_ = 0;
    ultimoY_ = 0;
    velocita_ = 0;
}

double ScorrimentoSfida::clamp(double y) const {
    return std::clamp(y, std::min(limiteBasso(), base_), base_);
}

void ScorrimentoSfida::step() {
    if (!scorre()) return;
    y_ += velocita_;
    if (velocita_ >= 1)
        velocita_ -= 1;
    else if (velocita_ <= -1)
        velocita_ += 1;
    else
        velocita_ = 0;
    y_ = clamp(y_);
}

void ScorrimentoSfida::touch(TouchPhase phase, double y, double yStart) {
    if (!scorre()) return;
    if (phase == TouchPhase::Began) inizioY_ = y_;
    y_ = clamp(inizioY_ + (y - yStart));
    if (phase == TouchPhase::Moved)
        velocita_ = std::clamp(y - ultimoY_, -kVelocitaMassima, kVelocitaMassima);
    ultimoY_ = y;
}

}  // namespace tizzo
