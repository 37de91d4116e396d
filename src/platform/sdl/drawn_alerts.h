#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/alerts.h"
#include "platform/event_loop.h"
#include "platform/stage.h"

namespace tizzo {

// The desktop's alerts, drawn by the game itself: a modal panel in the pop-up look of the
// asset pack over a dimmed screen, with the title, the message and the buttons asked for.
// While one is open it takes every input and the page below gets none; alerts asked for
// meanwhile wait their turn. The answer comes as an event of its own.
class DrawnAlerts : public Alerts {
public:
    static constexpr const char* kPanel = "image/gioco/gioco_pop.png";
    static constexpr const char* kButton = "image/altre/altre_tasto_avviso0001.png";
    static constexpr const char* kButtonFocused = "image/altre/altre_tasto_avviso0002.png";
    static constexpr double kButtonWidth = 240, kButtonHeight = 80;

    // The panel sits at the centre of the stage; texts use `font`.
    DrawnAlerts(EventLoop& loop, Stage& stage, std::string font);

    void show(const std::string& title, const std::string& message,
              const std::vector<std::string>& buttons,
              std::function<void(int button)> onAnswer) override;

    bool open() const { return !queue_.empty(); }
    // The open alert's scene, drawn over everything else; null when none is open.
    const Group* layer() const { return open() ? layer_.get() : nullptr; }
    const std::string& title() const;
    const std::vector<std::string>& buttons() const;
    // The 1-based button that Enter presses (the first one until Tab or an arrow moves it).
    int focused() const { return focused_; }
    // The centre of a button in content coordinates (1-based), for pointing at it.
    Point buttonCentre(int button) const;

    // A pointer in content coordinates: a press and release on the same button answers it.
    void pointer(TouchPhase phase, double x, double y);
    enum class Key { Enter, Escape, Next, Previous };
    // Enter presses the focused button, Escape the cancel (the one labelled "Annulla" or
    // "No", else the last one), Next and Previous move the focus round the buttons.
    void key(Key k);

private:
    struct Alert {
        std::string title, message;
        std::vector<std::string> buttons;
        std::function<void(int)> onAnswer;
    };
    void build();
    void paintFocus();
    int buttonAt(double x, double y) const;
    int cancelButton() const;
    void answer(int button);
    std::vector<std::string> wrap(const std::string& text, double size, double width) const;

    EventLoop& loop_;
    Stage& stage_;
    std::string font_;
    std::deque<Alert> queue_;
    std::shared_ptr<Group> layer_;
    std::vector<ObjectPtr> faces_;  // the buttons' pictures (or plain boxes)
    std::vector<Point> buttonCentres_;
    int focused_ = 1;
    int pressed_ = 0;  // the button under a press in progress
};

}  // namespace tizzo
