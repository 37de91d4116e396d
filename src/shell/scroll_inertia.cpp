/*
 * Moves one clamped velocity: a finger sets it, the wheel adds to it, and decay walks it to zero
 * without crossing.
 */
#include "shell/scroll_inertia.h"

#include <algorithm>

namespace tizzo {

void ScrollInertia::follow(double dy) {
    velocity_ = std::clamp(dy, -max_, max_);
}

void ScrollInertia::wheel(double notches) {
    velocity_ = std::clamp(velocity_ + notches * kWheelPush, -max_, max_);
}

void ScrollInertia::decay() {
    if (velocity_ >= 1)
        velocity_ -= 1;
    else if (velocity_ <= -1)
        velocity_ += 1;
    else
        velocity_ = 0;
}

}  // namespace tizzo
