/*
 * Scrolls the long form by speed: tocco turns finger movement into velocitaScroll, and the frame
 * handler slows it by one unit, adds it to the pop-up's y and clamps the result. Drag and glide
 * therefore share one path, which runs only between attivaScrollRegistrazione and ferma.
 */
#include "home/account/scroll_registrazione.h"

#include <algorithm>

#include "home/tasto.h"
#include "shell/app.h"

namespace tizzo {

namespace {
constexpr double kVelocitaMassima = 60;
}

ScrollRegistrazione::ScrollRegistrazione(App& app, std::shared_ptr<Group> popup,
                                         double altezzaSchermo)
    : app_(app), popup_(std::move(popup)), altezzaSchermo_(altezzaSchermo) {}

void ScrollRegistrazione::attivaScrollRegistrazione() {
    // A second start would otherwise stop a glide under way.
    if (frame_.active()) return;
    velocitaScroll = 0;
    tastoPremuto_ = false;
    frame_ = app_.loop.onFrame([this](double) { onEnterScroll(); });
}

void ScrollRegistrazione::ferma() {
    frame_.reset();
    velocitaScroll = 0;
    tastoPremuto_ = false;
}

void ScrollRegistrazione::onEnterScroll() {
    if (velocitaScroll >= 1)
        velocitaScroll -= 1;
    else if (velocitaScroll <= -1)
        velocitaScroll += 1;
    if (velocitaScroll > -1 && velocitaScroll < 1) velocitaScroll = 0;
    double y = popup_->y + velocitaScroll;
    y = std::min(y, 0.0);
    // With a pop-up 1400 high on a 640 screen, y stays between -760 and 0.
    y = std::max(y, altezzaSchermo_ - popup_->size().h);
    popup_->y = y;
}

void ScrollRegistrazione::tocco(const TouchEvent& e) {
    switch (e.phase) {
        case TouchPhase::Began:
            tastoPremuto_ = true;
            velocitaScroll = 0;
            nascondiTastiera(app_);
            break;
        case TouchPhase::Moved:
            // A finger jump of 80 counts as 60, so the next frame moves 59.
            velocitaScroll = std::clamp(e.y - yPrecedente_, -kVelocitaMassima, kVelocitaMassima);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            tastoPremuto_ = false;
            break;
    }
    yPrecedente_ = e.y;
}

}  // namespace tizzo
