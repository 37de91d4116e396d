#pragma once

#include <cstdint>
#include <functional>

#include "platform/handle.h"
#include "rules/replay/replay_log.h"

namespace tizzo {

class App;

// The game's side of the service's replay check. Before a classic game it asks the service
// for the game's seed (a late or failed answer leaves the game its own seed, and its score
// unverified); right before a score or challenge call it sends the log of the game just
// ended. Neither waits for the other call nor holds it up.
class ReplayCheck {
public:
    explicit ReplayCheck(App& app) : app_(app) {}

    void askSeed();
    // `kind`: "classic", "made" or "closed"; sent only when the last game was of `mode`,
    // and once. `then` (the score or challenge call) runs once the service has the log, or
    // has failed to take it, or after kWaitMs at the most: the log never holds it longer.
    // A caller that may be gone by then guards `then` itself.
    static constexpr double kWaitMs = 3000;
    void sendLog(const char* kind, replay::Mode mode, std::function<void()> then);

private:
    App& app_;
    Handle seedCall_;
    // The upload under way and its wait; a later one takes its place.
    Handle pending_;
};

}  // namespace tizzo
