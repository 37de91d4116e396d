#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "platform/event_loop.h"
#include "platform/sdl/drawn_alerts.h"
#include "platform/sdl/game_window.h"
#include "platform/stage.h"

namespace tizzo {

// The window's main loop: SDL events become the app's touches, keys, wheel turns and
// system events, and the real clock runs the app's frames at 60 per second, each batch
// followed by a present. While an alert is open its panel takes the mouse and the keys.
class WindowLoop {
public:
    WindowLoop(EventLoop& loop, Stage& stage, DrawnAlerts& alerts, GameWindow& window,
               std::function<bool()> quitRequested);
    // Runs until the window is closed or the app quits.
    void run();
    // One SDL event, as the loop handles it.
    void handle(const SDL_Event& e);
    bool running() const { return running_; }
    // Sees each event first; an event it takes goes no further (the text fields' keys).
    std::function<bool(const SDL_Event&)> inputFilter;
    // Runs once the first frame is on screen: work the start need not wait for.
    std::function<void()> afterFirstFrame;
    bool suspended() const { return suspended_; }

private:
    double clockMs() const;
    void handleWindow(const SDL_WindowEvent& e);
    // The input an open alert takes; false for what is no input (window, quit).
    bool handleAlertInput(const SDL_Event& e);
    void cancelTouch();
    void wheel(const SDL_MouseWheelEvent& e);
    void suspend();
    void resume();
    // Runs every frame slot that is due, each with its timers, however late the loop is:
    // a game's logic never loses a slot. Returns whether any ran; the caller draws once.
    bool runDueFrames();
    // The slot of the clock's time, never before the loop's own.
    std::uint64_t clockSlot() const;
    // The window's position in whole content pixels: what the scene and a game's log see.
    Point content(int windowX, int windowY) const;

    EventLoop& loop_;
    Stage& stage_;
    DrawnAlerts& alerts_;
    GameWindow& window_;
    std::function<bool()> quitRequested_;
    Uint64 start_ = 0;
    bool running_ = true;
    bool suspended_ = false;
    bool mouseDown_ = false;
};

}  // namespace tizzo
