/*
 * Queues alerts and shows them later through a replaceable prompt, by default an SDL message box.
 * show() only appends; showPending() empties the queue from the front, waits for each prompt and
 * passes the button number to the alert's callback inside the event loop. Numbers count from 1,
 * and an empty prompt function answers 1.
 */
#include "platform/sdl/sdl_alerts.h"

#include <iostream>

namespace tizzo {

void SdlAlerts::show(const std::string& title, const std::string& message,
                     const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) {
    queue_.push_back({title, message, buttons, std::move(onAnswer)});
}

int SdlAlerts::messageBox(SDL_Window* parent, const std::string& title, const std::string& message,
                          const std::vector<std::string>& buttonLabels) {
    std::vector<std::string> labels = buttonLabels;
    if (labels.empty()) labels.push_back("OK");
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // A lone button takes both keys; with three labels Return gives 1 and Escape gives 3.
        if (i + 1 == labels.size()) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // These are bare pointers into labels, which must not change until the box closes.
        buttons.push_back({flags, static_cast<int>(i + 1), labels[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = parent;
    data.title = title.c_str();
    data.message = message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        std::cerr << "tizzo: alert \"" << title << "\" could not be shown (" << SDL_GetError()
                  << "); answering \"" << labels.front() << "\"\n";
        return 1;
    }
    // A box closed from its title bar answers like Escape: the last button.
    if (pressed < 1 || pressed > static_cast<int>(labels.size()))
        pressed = static_cast<int>(labels.size());
    return pressed;
}

void SdlAlerts::showPending() {
    while (!queue_.empty()) {
        // Off the queue before its callback runs, so an alert added by that callback is shown by
        // this same loop.
        Alert a = std::move(queue_.front());
        queue_.pop_front();
        int pressed = prompt_ ? prompt_(window_, a.title, a.message, a.buttons) : 1;
        if (a.onAnswer) loop_.runEvent([&] { a.onAnswer(pressed); });
    }
}

}  // namespace tizzo
