#pragma once

#include <memory>
#include <string>

#include "platform/scene.h"

namespace tizzo {

class App;

// The helpers with which pages build their screens.
namespace qv_util {

// Loads the picture `path` centred at (x, y); not inserted in any group.
std::shared_ptr<Image> creaImg(App& app, const std::string& path, double x, double y = 0);

// The press animation of buttons: down to 0.9 from 1 ms, back to 1 from 150 ms, 150 ms
// each. Page buttons pass their tween group and play the click (slot 3).
void animaPressione(App& app, const std::shared_ptr<DisplayObject>& button,
                    const std::string& group = "animGroupMoveConf", bool click = true);

}  // namespace qv_util
}  // namespace tizzo
