/*
 * Turns a scene object into a page button by attaching one touch listener, whose lifetime is that
 * of the returned handle.
 */
#include "promo/tasto_promo.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

Handle tastoPromo(App& app, const std::shared_ptr<DisplayObject>& button,
                  std::function<bool()> bloccato, std::function<void()> azione) {
    // The listener is attached to the button itself, so a shared pointer here could keep the
    // button alive through its own listener.
    std::weak_ptr<DisplayObject> weak = button;
    return button->addTouchListener([&app, weak, bloccato = std::move(bloccato),
                                     azione = std::move(azione)](const TouchEvent& e) {
        const auto& st = app.stato;
        // Checked at every phase: a press begun before the block does nothing if it ends during
        // it.
        if (st.inpausa || st.inpausaBack || (bloccato && bloccato())) return true;
        auto self = weak.lock();
        if (!self) return false;
        if (e.phase == TouchPhase::Began) {
            qv_util::animaPressione(app, self);
        } else if (e.phase == TouchPhase::Ended) {
            // A copy: the action may rebuild the rows and drop this listener.
            auto run = azione;
            run();
        }
        return true;
    });
}

}  // namespace tizzo
