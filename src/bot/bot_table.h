#pragma once

#include <ostream>
#include <stdexcept>

#include "platform/headless/headless_platform.h"
#include "shell/app.h"

namespace tizzo {

// What the player bot plays at: the app on a headless platform, and where it writes its
// lines. The driver gives its own; `tizzo-house` builds one without a window.
struct BotTable {
    HeadlessPlatform& platform;
    App& app;
    std::ostream& out;
};

// The bot found no game to play, or the game did not end.
class BotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Advances the clock to the next display frame.
void nextFrame(EventLoop& loop);

// Plain decimal without trailing zeros: 2, 0.5, -480, 16.667.
std::string formatNumber(double v);

}  // namespace tizzo
