#pragma once

#include "platform/scene.h"

namespace tizzo {

// The motion of a choice carousel along one axis: a drag sets a velocity, which then
// slows by one unit per frame; the drag total tells a pick from a drag.
struct Carosello {
    static constexpr double kVelocitaMassima = 30;
    // A release with a drag total of this much or more is a drag, not a pick.
    static constexpr double kSogliaScelta = 5;

    double velocita = 0;
    bool trascinando = false;
    double trascinato = 0;
    double precedente = 0;

    // A fresh opening: the items keep their places but nothing moves.
    void apri() {
        velocita = 0;
        trascinando = false;
        trascinato = 0;
    }
    // One event of a drag on the background at `pos` (x or y). Returns true on the first
    // contact, when the caller stops the sliding tweens.
    bool tocco(TouchPhase phase, double pos);
    // One display frame; returns the step every item moves by.
    double passo();
    bool sceltaPossibile() const;
};

// Keeps an item of an endless loop inside [min, max]: below min it moves on by one period,
// and after that, beyond max it moves back by one.
double avvolgi(double pos, double min, double max, double periodo);

// The meat carousel's scale of an item at distance `d` from its centre point.
double scalaPerDistanza(double d);

}  // namespace tizzo
