#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/scene.h"
#include "shell/ctrans.h"

namespace tizzo {

class App;

struct OpzioniTasto {
    bool click = true;  // the click sound on "began"
    bool pulse = true;  // the press pulse on "began"
    // While it answers true the whole touch is ignored (still consumed).
    std::function<bool()> ignora;
};

// The buttons of the home page: ignored while a pause flag is set; "began" hides the
// keyboard, clicks and pulses; the action runs when the touch ends on the button.
[[nodiscard]] Handle tastoHome(App& app, const std::shared_ptr<DisplayObject>& button,
                               std::function<void()> azione, OpzioniTasto opzioni = {});

// A move or fade of the home page: delay 1 ms, in-out quadratic, group "animGroup".
TweenPtr muovi(App& app, const std::shared_ptr<DisplayObject>& target,
               std::vector<std::pair<std::string, double>> props, double time = 400,
               std::function<void()> fine = {});

// Takes the keyboard away from every text field.
void nascondiTastiera(App& app);

}  // namespace tizzo
