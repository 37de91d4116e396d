#pragma once

#include "platform/scene.h"
#include "shell/scroll_inertia.h"

namespace tizzo {

// The motion of a challenge list: the list follows the finger while it is down, and after
// release glides on with the last movement's speed, which decays by one pixel a frame.
class ScorrimentoSfida {
public:
    static constexpr double kVelocitaMassima = 40;
    static constexpr double kMargineFondo = 25;

    // A fresh list at `base`, `altezza` visible, content `contenuto` tall.
    void reset(double base, double altezza, double contenuto);
    void setContenuto(double contenuto) { contenuto_ = contenuto; }

    void step();
    // Ignored while the content fits its window; `inpausa` is the caller's check.
    void touch(TouchPhase phase, double y, double yStart);
    // A turn of the mouse wheel pushes the list like a flick; ignored while the content fits.
    void rotella(double tacche);

    bool scorre() const { return contenuto_ > altezza_; }
    double y() const { return y_; }
    double velocita() const { return inerzia_.velocity(); }
    double limiteBasso() const { return base_ - (contenuto_ - altezza_) - kMargineFondo; }

private:
    double clamp(double y) const;

    double base_ = 0, altezza_ = 0, contenuto_ = 0;
    double y_ = 0;
    double inizioY_ = 0;
    double ultimoY_ = 0;
    ScrollInertia inerzia_{kVelocitaMassima};
};

}  // namespace tizzo
