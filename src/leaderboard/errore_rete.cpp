/*
 * Lets board code trigger the app's network check without including shell/app.h.
 */
#include "leaderboard/errore_rete.h"

#include "shell/app.h"

namespace tizzo {

void erroreRete(App& app) {
    app.checkRetePostError();
}

}  // namespace tizzo
