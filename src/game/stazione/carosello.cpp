/*
 * Turns touch events into carousel motion: tocco sets the velocity between frames, and passo
 * spends it once per frame and adds it to the drag total.
 */
#include "game/stazione/carosello.h"

#include <algorithm>
#include <cmath>

namespace tizzo {

bool Carosello::tocco(TouchPhase phase, double pos) {
    bool inizio = false;
    switch (phase) {
        case TouchPhase::Began:
            trascinando = true;
            velocita = 0;
            inizio = true;
            break;
        case TouchPhase::Moved:
            velocita = std::clamp(pos - precedente, -kVelocitaMassima, kVelocitaMassima);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            trascinando = false;
            trascinato = 0;
            break;
    }
    precedente = pos;
    return inizio;
}

// The total takes the velocity before slowing and the items move by the slowed one: a single move
// of 3, held for three frames, adds 3 + 2 + 1 = 6, already a drag, while the items travel 2 + 1 =
// 3.
double Carosello::passo() {
    if (trascinando) trascinato += velocita;
    if (velocita >= 1)
        velocita -= 1;
    else if (velocita <= -1)
        velocita += 1;
    else
        velocita = 0;
    return velocita;
}

bool Carosello::sceltaPossibile() const {
    return std::abs(trascinato) < kSogliaScelta;
}

double avvolgi(double pos, double min, double max, double periodo) {
    if (pos < min) pos += periodo;
    if (pos > max) pos -= periodo;
    return pos;
}

double scalaPerDistanza(double d) {
    // At 100 the scale is 0.8; from 150 on it stays 0.7.
    return std::clamp(1 - d / 500, 0.7, 1.0);
}

}  // namespace tizzo
