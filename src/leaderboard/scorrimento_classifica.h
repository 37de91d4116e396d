#pragma once

#include "platform/scene.h"
#include "shell/scroll_inertia.h"

namespace tizzo {

// The leaderboard list's motion. The list never follows the finger: a drag only sets the
// velocity, which moves the list one step a frame and decays by one pixel a frame.
class ScorrimentoClassifica {
public:
    static constexpr double kFinestra = 300;  // visible height of the list
    static constexpr double kVelocitaMassima = 30;

    // One display frame; does nothing while the content fits its window.
    void step();
    void touch(TouchPhase phase, double y);
    // A turn of the mouse wheel pushes the list like a flick.
    void rotella(double tacche) { inerzia_.wheel(tacche); }

    void setAltezzaContenuto(double h) { altezza_ = h; }
    double altezzaContenuto() const { return altezza_; }
    bool scorre() const { return altezza_ > kFinestra; }
    double y() const { return y_; }
    double velocita() const { return inerzia_.velocity(); }

private:
    double y_ = 0;
    ScrollInertia inerzia_{kVelocitaMassima};
    double ultimoY_ = 0;
    double altezza_ = 0;
};

}  // namespace tizzo
