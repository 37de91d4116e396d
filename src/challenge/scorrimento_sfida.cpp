/*
 * Moves a list between its base and a lower limit, by touch or by a speed that each step applies
 * and then lets decay.
 */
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
    inerzia_.stop();
}

double ScorrimentoSfida::clamp(double y) const {
    // Content more than 25 shorter than the window puts limiteBasso() past base_, where std::clamp
    // would be undefined; min prevents that.
    return std::clamp(y, std::min(limiteBasso(), base_), base_);
}

void ScorrimentoSfida::step() {
    if (!scorre()) return;
    y_ += inerzia_.velocity();
    inerzia_.decay();
    y_ = clamp(y_);
}

void ScorrimentoSfida::touch(TouchPhase phase, double y, double yStart) {
    if (!scorre()) return;
    if (phase == TouchPhase::Began) inizioY_ = y_;
    y_ = clamp(inizioY_ + (y - yStart));
    if (phase == TouchPhase::Moved) inerzia_.follow(y - ultimoY_);
    ultimoY_ = y;
}

void ScorrimentoSfida::rotella(double tacche) {
    if (scorre()) inerzia_.wheel(tacche);
}

}  // namespace tizzo
