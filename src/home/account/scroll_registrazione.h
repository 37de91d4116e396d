#pragma once

#include <memory>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The drag scroll of the long registration form: the pop-up follows the finger and, after
// a release, glides on, slowing by one unit a frame, within the screen's bounds.
class ScrollRegistrazione {
public:
    ScrollRegistrazione(App& app, std::shared_ptr<Group> popup, double altezzaSchermo);
    void attivaScrollRegistrazione();
    void ferma();
    bool attivo() const { return frame_.active(); }
    // A touch of the page background while the scroll runs.
    void tocco(const TouchEvent& e);
    void onEnterScroll();
    double velocitaScroll = 0;

private:
    App& app_;
    std::shared_ptr<Group> popup_;
    double altezzaSchermo_;
    bool tastoPremuto_ = false;
    double yPrecedente_ = 0;
    Handle frame_;
};

}  // namespace tizzo
