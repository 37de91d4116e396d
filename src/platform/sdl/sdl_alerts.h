#pragma once

#include <SDL.h>

#include <deque>

#include "platform/alerts.h"
#include "platform/event_loop.h"

namespace tizzo {

// Native alerts as SDL message boxes. An alert asked for during an event is shown after
// it, between frames, so the box never opens in the middle of the app's own code; the
// answer then arrives as an event of its own.
class SdlAlerts : public Alerts {
public:
    // Asks the player and returns the 1-based button pressed.
    using Prompt =
        std::function<int(SDL_Window* parent, const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons)>;

    explicit SdlAlerts(EventLoop& loop, Prompt prompt = messageBox)
        : loop_(loop), prompt_(std::move(prompt)) {}
    // The SDL message box; when none can be shown the first button answers, so the app
    // never waits for a reply that cannot come.
    static int messageBox(SDL_Window* parent, const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttons);
    void setWindow(SDL_Window* window) { window_ = window; }

    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons,
              std::function<void(int button)> onAnswer) override;
    bool pending() const { return !queue_.empty(); }
    // Shows the waiting alerts one by one (each blocks until answered).
    void showPending();

private:
    struct Alert {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    EventLoop& loop_;
    Prompt prompt_;
    SDL_Window* window_ = nullptr;
    std::deque<Alert> queue_;
};

}  // namespace tizzo
