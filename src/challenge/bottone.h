#pragma once

#include <functional>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// A page button: a touch that begins on it plays the click and the press animation, a tap
// runs `azione`. Both are ignored while a pause or the exit pop-up is open. The listeners'
// handles go into `scope`.
void bottonePagina(App& app, Scope& scope, const ObjectPtr& obj, std::function<void()> azione);

}  // namespace tizzo
