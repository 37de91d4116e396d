/*
 * Guards Facebook buttons: an inactive plug-in gives true even when an empty reason means no alert
 * appears.
 */
#include "shell/facebook_assente.h"

#include "shell/app.h"

namespace tizzo {

bool facebookAssente(App& app) {
    auto& fb = app.platform.facebook;
    if (fb.isActive()) return false;
    if (const auto perche = fb.unavailableReason(); !perche.empty())
        app.platform.alerts.show("Facebook", perche, {"OK"}, nullptr);
    return true;
}

}  // namespace tizzo
