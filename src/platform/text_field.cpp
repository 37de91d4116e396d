/*
 * Places text fields over the scene and routes focus and typing to them. TextFields holds its
 * fields and the focus weakly, so a field lives only as long as something else owns it. Editing
 * calls do nothing without a focused field, and Editing is raised only when the editor reports a
 * change.
 */
#include "platform/text_field.h"

#include <algorithm>

namespace tizzo {

TextField::TextField(std::string n, double w, double h, KeyboardKind k)
    : name(std::move(n)), width(w), height(h), keyboard_(k), editor_(k == KeyboardKind::Number) {}

Point TextField::contentPosition() const {
    if (auto g = group_.lock()) return g->localToContent(x, y);
    return {x, y};
}

bool TextField::onScreen(double cw, double ch) const {
    if (!visible) return false;
    auto g = group_.lock();
    if (!g) return false;
    for (const DisplayObject* p = g.get(); p; p = p->parent())
        if (!p->visible) return false;
    Point c = contentPosition();
    // The position is the centre: with width 100, a centre at x -49 still shows at the left edge,
    // while -50 does not.
    return c.x + width / 2 > 0 && c.x - width / 2 < cw && c.y + height / 2 > 0 &&
           c.y - height / 2 < ch;
}

bool TextField::contains(double cx, double cy) const {
    Point c = contentPosition();
    return cx >= c.x - width / 2 && cx <= c.x + width / 2 && cy >= c.y - height / 2 &&
           cy <= c.y + height / 2;
}

void TextField::raise(TextFieldPhase phase) {
    // A copy, so a listener may replace itself or drop the field.
    if (auto l = listener) l(TextFieldEvent{phase, text()});
}

std::shared_ptr<TextField> TextFields::create(const std::string& name, double width, double height,
                                              KeyboardKind keyboard) {
    auto f = std::make_shared<TextField>(name, width, height, keyboard);
    // Fields die without telling this list, so expired entries are swept whenever a new one is
    // made.
    std::erase_if(fields_, [](const auto& w) { return w.expired(); });
    fields_.push_back(f);
    return f;
}

std::vector<std::shared_ptr<TextField>> TextFields::fields() const {
    std::vector<std::shared_ptr<TextField>> out;
    for (const auto& w : fields_)
        if (auto f = w.lock()) out.push_back(f);
    return out;
}

std::shared_ptr<TextField> TextFields::find(const std::string& name) const {
    // The newest of that name: a page built again makes its fields again.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (auto f = it->lock(); f && f->name == name) return f;
    return nullptr;
}

void TextFields::setFocus(const std::shared_ptr<TextField>& field) {
    auto old = focus_.lock();
    if (old == field) return;
    // Stored before any event is raised, so a listener hearing Ended already finds the new field
    // in focused(). Ended on the old field comes before Began on the new one, and keyboardShown is
    // called only when focus appears or disappears, not when it moves between fields.
    focus_ = field;
    if (old) old->raise(TextFieldPhase::Ended);
    if (field) {
        field->editor().end();
        field->raise(TextFieldPhase::Began);
    }
    if (static_cast<bool>(old) != static_cast<bool>(field)) keyboardShown(field != nullptr);
}

void TextFields::edited(TextField& f) {
    f.raise(TextFieldPhase::Editing);
}

void TextFields::typeText(const std::string& utf8) {
    if (auto f = focused(); f && f->editor().insert(utf8)) edited(*f);
}

void TextFields::backspace() {
    if (auto f = focused(); f && f->editor().backspace()) edited(*f);
}

void TextFields::deleteForward() {
    if (auto f = focused(); f && f->editor().deleteForward()) edited(*f);
}

void TextFields::submit() {
    if (auto f = focused()) f->raise(TextFieldPhase::Submitted);
}

}  // namespace tizzo
