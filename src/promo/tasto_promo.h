#pragma once

#include <functional>
#include <memory>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// A button of the promotions page: ignored while a pause flag is set or while `bloccato`
// answers true; "began" clicks and shrinks it, the action runs when the touch ends.
[[nodiscard]] Handle tastoPromo(App& app, const std::shared_ptr<DisplayObject>& button,
                                std::function<bool()> bloccato, std::function<void()> azione);

}  // namespace tizzo
