/*
 * Wires a touch and a tap listener to one object, both stored in the caller's scope, so `app` must
 * outlive that scope.
 */
#include "challenge/bottone.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

void bottonePagina(App& app, Scope& scope, const ObjectPtr& obj, std::function<void()> azione) {
    // Held weakly so that the listener does not keep its own object alive.
    std::weak_ptr<DisplayObject> weak = obj;
    scope += obj->addTouchListener([&app, weak](const TouchEvent& e) {
        if (app.stato.inpausa || app.stato.inpausaBack) return false;
        if (e.phase == TouchPhase::Began)
            if (auto self = weak.lock()) qv_util::animaPressione(app, self);
        return true;
    });
    scope += obj->addTapListener([&app, azione = std::move(azione)](const TapEvent&) {
        if (app.stato.inpausa || app.stato.inpausaBack) return false;
        azione();
        return true;
    });
}

}  // namespace tizzo
