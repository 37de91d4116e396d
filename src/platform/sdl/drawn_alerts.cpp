/*
 * Keeps a queue of modal alerts and draws the one at its front. Showing an alert builds its scene
 * at once if nothing else waits; pointer and key input then move the focus or settle on a button.
 * Answering removes the alert, clears its scene, runs the callback through the event loop and
 * builds the next in line. Buttons are numbered from 1 throughout, with 0 for none, and the faces,
 * centres, focus and press state belong to the front alert alone.
 */
#include "platform/sdl/drawn_alerts.h"

#include <algorithm>
#include <sstream>

namespace tizzo {

namespace {

constexpr double kPanelWidth = 700, kPanelHeight = 420;  // the pack's pop-up card
constexpr double kTextWidth = 580;
constexpr double kTitleSize = 34, kMessageSize = 25, kLineHeight = 33, kLabelSize = 28;
constexpr double kTopRoom = 62;  // the flame mark and the frame above the title
constexpr double kTitleToMessage = 18, kMessageToButtons = 30, kBottomRoom = 58;
constexpr double kButtonGap = 40;
constexpr double kDim = 0.6;
constexpr Colour kInk{0.23, 0.14, 0.08, 1};
constexpr Colour kTitleInk{0.61, 0.16, 0.05, 1};
constexpr Colour kLabel{1, 1, 1, 1};

}  // namespace

// The loop and the stage are held by reference and must outlive this object.
DrawnAlerts::DrawnAlerts(EventLoop& loop, Stage& stage, std::string font)
    : loop_(loop), stage_(stage), font_(std::move(font)) {}

void DrawnAlerts::show(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) {
    std::vector<std::string> labels = buttons;
    // An alert without buttons could never be closed.
    if (labels.empty()) labels.push_back("OK");
    queue_.push_back({title, message, std::move(labels), std::move(onAnswer)});
    // A size of 1 means the new alert is at the front. With others ahead it only waits, and
    // answer() builds it when its turn comes.
    if (queue_.size() == 1) build();
}

const std::string& DrawnAlerts::title() const {
    // A static empty value lets the function return a reference when nothing is open. A reference
    // to an open alert's title lasts only until that alert is answered.
    static const std::string none;
    return open() ? queue_.front().title : none;
}

const std::vector<std::string>& DrawnAlerts::buttons() const {
    static const std::vector<std::string> none;
    return open() ? queue_.front().buttons : none;
}

Point DrawnAlerts::buttonCentre(int button) const {
    // The centres are cleared with the scene, so any number gives a default Point when no alert is
    // open.
    if (button < 1 || button > static_cast<int>(buttonCentres_.size())) return {};
    return buttonCentres_[static_cast<std::size_t>(button - 1)];
}

// Fills each line greedily with whole words. Line breaks in the text are kept and runs of spaces
// shrink to one; "a\n\nb\n\n" gives "a", "" and "b", because empty lines are dropped only at the
// end. An empty text gives no lines.
std::vector<std::string> DrawnAlerts::wrap(const std::string& text, double size,
                                           double width) const {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // The first word of a line is taken whatever its width, so a word wider than the panel
            // gets a line to itself and no empty line is pushed before it.
            if (!line.empty() && stage_.measurer().measure(font_, size, longer).w > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void DrawnAlerts::build() {
    // Needs a non-empty queue; the reference holds because nothing here changes the queue.
    const Alert& a = queue_.front();
    const double cx = stage_.width() / 2, cy = stage_.height() / 2;
    layer_ = stage_.newGroup("avviso");
    faces_.clear();
    buttonCentres_.clear();
    // Reset for every alert, so a press begun on one alert cannot be completed on the next.
    focused_ = 1;
    pressed_ = 0;

    auto dim = stage_.newRect(stage_.width(), stage_.height(), Colour{0, 0, 0, 1});
    dim->x = cx;
    dim->y = cy;
    dim->alpha = kDim;
    dim->name = "avviso_velo";
    layer_->insert(dim);

    const auto lines = wrap(a.message, kMessageSize, kTextWidth);
    const auto titleLines = wrap(a.title, kTitleSize, kTextWidth);
    const double titleHeight = static_cast<double>(titleLines.size()) * (kTitleSize + 6);
    const double messageHeight = static_cast<double>(lines.size()) * kLineHeight;
    // With one title line the fixed parts add up to 62 + 40 + 18 + 30 + 80 + 58 = 288. Four
    // message lines of 33 reach exactly 420, the minimum; a fifth makes the panel 453 high.
    const double height = std::max(kPanelHeight, kTopRoom + titleHeight + kTitleToMessage +
                                                     messageHeight + kMessageToButtons +
                                                     kButtonHeight + kBottomRoom);
    const double top = cy - height / 2;

    // The card stretches to a long message; a pack without it gets a plain one.
    if (stage_.assets().pictureLoadable(kPanel)) {
        auto card = stage_.newImage(kPanel);
        // Only the card is stretched, not the group, so texts and buttons keep their proportions.
        // A height of 453 gives a scale of about 1.08.
        card->yScale = height / kPanelHeight;
        card->x = cx;
        card->y = cy;
        card->name = "avviso_pannello";
        layer_->insert(card);
    } else {
        auto card = stage_.newRect(kPanelWidth, height, Colour{0.99, 0.96, 0.89, 1});
        card->x = cx;
        card->y = cy;
        card->name = "avviso_pannello";
        layer_->insert(card);
    }

    // Texts are placed by their centres, so the first title line sits half a line below the top
    // room.
    double y = top + kTopRoom + (kTitleSize + 6) / 2;
    for (const auto& line : titleLines) {
        auto t = stage_.newText(line, font_, kTitleSize, kTitleInk);
        t->x = cx;
        t->y = y;
        t->name = "avviso_titolo";
        layer_->insert(t);
        y += kTitleSize + 6;
    }
    // After the loop y is the centre of the title line that would come next. Going back half a
    // title line reaches the title's lower edge; then come the gap and half a message line: -20 +
    // 18 + 16.5 = 14.5.
    y += kTitleToMessage - (kTitleSize + 6) / 2 + kLineHeight / 2;
    for (const auto& line : lines) {
        auto t = stage_.newText(line, font_, kMessageSize, kInk);
        t->x = cx;
        t->y = y;
        t->name = "avviso_messaggio";
        layer_->insert(t);
        y += kLineHeight;
    }

    const auto n = static_cast<double>(a.buttons.size());
    const double rowWidth = n * kButtonWidth + (n - 1) * kButtonGap;
    // Measured up from the bottom edge, so the row stays at the foot of the panel however tall it
    // grows.
    const double by = top + height - kBottomRoom - kButtonHeight / 2;
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
        // Centres the row on the panel: two buttons take 240 + 40 + 240 = 520, which puts their
        // centres at cx - 140 and cx + 140.
        const double bx =
            cx - rowWidth / 2 + kButtonWidth / 2 + static_cast<double>(i) * (kButtonWidth + kButtonGap);
        // Centres and faces are pushed in button order, so index i in both is button i + 1;
        // paintFocus and buttonAt count on this.
        buttonCentres_.push_back({bx, by});
        if (stage_.assets().pictureLoadable(kButton)) {
            auto face = stage_.newImage(kButton);
            face->x = bx;
            face->y = by;
            face->name = "avviso_tasto" + std::to_string(i + 1);
            layer_->insert(face);
            faces_.push_back(face);
        } else {
            auto face = stage_.newRect(kButtonWidth - 12, kButtonHeight - 12,
                                       Colour{0.95, 0.42, 0.11, 1});
            face->x = bx;
            face->y = by;
            face->name = "avviso_tasto" + std::to_string(i + 1);
            layer_->insert(face);
            faces_.push_back(face);
        }
        auto label = stage_.newText(a.buttons[i], font_, kLabelSize, kLabel);
        // A label wider than its button is shrunk to fit it.
        const double room = kButtonWidth - 36;
        // Both axes shrink alike so the letters are not squeezed: with 204 of room, a label 255
        // wide is scaled to 0.8.
        if (label->size().w > room) label->xScale = label->yScale = room / label->size().w;
        label->x = bx;
        label->y = by - 2;
        label->name = "avviso_etichetta" + std::to_string(i + 1);
        layer_->insert(label);
    }
    // Every face starts with the plain look; this gives the first button its focused one.
    paintFocus();
}

void DrawnAlerts::paintFocus() {
    const bool pictures = stage_.assets().pictureLoadable(kButtonFocused);
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        auto& face = faces_[i];
        const int button = static_cast<int>(i) + 1;
        // The focused picture takes the plain one's place (same size, same centre).
        if (pictures && face->kind() == ObjectKind::Image) {
            const char* path = button == focused_ ? kButtonFocused : kButton;
            // A face already showing the right picture is left alone, so repainting replaces only
            // the buttons whose focus changed.
            if (static_cast<const Image&>(*face).path() != path) {
                auto fresh = stage_.newImage(path);
                fresh->x = face->x;
                fresh->y = face->y;
                fresh->name = face->name;
                const auto& children = layer_->children();
                // The position is taken before the removal and kept as an index, so the new
                // picture goes back to the same place among its siblings, before its label, which
                // was inserted after it.
                const auto at = static_cast<std::size_t>(
                    std::find(children.begin(), children.end(), face) - children.begin());
                layer_->remove(face.get());
                layer_->insert(at, fresh);
                face = fresh;
            }
        }
        // Runs for replaced faces too, as a fresh picture does not carry over the old one's scale.
        face->xScale = face->yScale = button == pressed_ ? 0.95 : 1.0;
    }
}

// Tests the full button area, edges included, even where the plain box is drawn 12 smaller.
// Returns 0 when the point is on no button.
int DrawnAlerts::buttonAt(double x, double y) const {
    for (std::size_t i = 0; i < buttonCentres_.size(); ++i) {
        const Point c = buttonCentres_[i];
        if (x >= c.x - kButtonWidth / 2 && x <= c.x + kButtonWidth / 2 &&
            y >= c.y - kButtonHeight / 2 && y <= c.y + kButtonHeight / 2)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void DrawnAlerts::pointer(TouchPhase phase, double x, double y) {
    if (!open()) return;
    const int at = buttonAt(x, y);
    switch (phase) {
        case TouchPhase::Began:
            pressed_ = at;
            // A press outside the buttons leaves the focus where it was.
            if (at) focused_ = at;
            paintFocus();
            break;
        // The press is kept while the pointer wanders, so sliding off a button and back before
        // release still answers it.
        case TouchPhase::Moved:
            break;
        case TouchPhase::Ended: {
            // The press is cleared and repainted before answering, because answer() discards these
            // faces and may build another alert's.
            const int was = std::exchange(pressed_, 0);
            paintFocus();
            // Without the test on was, a press and release both outside the buttons would match as
            // 0 == 0 and answer with button 0.
            if (was && was == at) answer(at);
            break;
        }
        case TouchPhase::Cancelled:
            pressed_ = 0;
            paintFocus();
            break;
    }
}

void DrawnAlerts::key(Key k) {
    if (!open()) return;
    // At least 1, since show() adds a button to an empty list, so the remainders below never
    // divide by zero.
    const int n = static_cast<int>(queue_.front().buttons.size());
    switch (k) {
        case Key::Enter:
            // Returns at once, since after the answer the focus belongs to another alert or to
            // none.
            answer(focused_);
            return;
        case Key::Escape:
            answer(cancelButton());
            return;
        case Key::Next:
            // Wraps past the end: with three buttons, 1 goes to 2 and 3 goes to 3 % 3 + 1 = 1.
            focused_ = focused_ % n + 1;
            break;
        case Key::Previous:
            // Adding n keeps the left side from going negative: with three buttons, 1 goes to (1 +
            // 3 - 2) % 3 + 1 = 3.
            focused_ = (focused_ + n - 2) % n + 1;
            break;
    }
    paintFocus();
}

int DrawnAlerts::cancelButton() const {
    // The pages put "Annulla" first on their confirmations: Escape must not confirm a
    // coupon's activation because the cancel is not the last button.
    const auto& labels = queue_.front().buttons;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (labels[i] == "Annulla" || labels[i] == "No") return static_cast<int>(i) + 1;
    return static_cast<int>(labels.size());
}

void DrawnAlerts::answer(int button) {
    // Moved out first, so the callback outlives its queue entry. The alert is gone before the
    // callback runs, so open() already tells whether another one waits.
    Alert a = std::move(queue_.front());
    queue_.pop_front();
    layer_.reset();
    faces_.clear();
    buttonCentres_.clear();
    // An alert the answer asks for joins the queue behind those already waiting.
    if (a.onAnswer) loop_.runEvent([&] { a.onAnswer(button); });
    // If the queue was empty, a show() made by the callback has already built its scene, and the
    // test on layer_ prevents a second build. If others were waiting, nothing is built yet and the
    // next one is drawn here.
    if (!queue_.empty() && !layer_) build();
}

}  // namespace tizzo
