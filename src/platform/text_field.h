#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/line_editor.h"
#include "platform/scene.h"

namespace tizzo {

enum class KeyboardKind { Default, Email, Number };

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Editing;
    std::string text;  // the field's text when the event was raised
};

// A native single-line text field. It is not a display object: the platform draws it
// above the whole scene, as a phone draws its native fields. It is placed by its centre at
// (x, y) in the coordinates of the group it sits in, so it moves with that group.
class TextField {
public:
    TextField(std::string name, double width, double height, KeyboardKind keyboard);

    const std::string name;
    const double width, height;
    KeyboardKind keyboard() const { return keyboard_; }

    double x = 0, y = 0;
    bool visible = true;
    // How the text is drawn: centred, in this face, weight and size; no background of its own.
    std::string font;
    bool bold = false;
    double fontSize = 40;
    Colour colour{1, 1, 1, 1};
    std::string returnKey = "done";

    const std::string& text() const { return editor_.text(); }
    // Set by the app: raises no event.
    void setText(const std::string& utf8) { editor_.setText(utf8); }
    // The user's editing, for backends: the editor and the events it leads to.
    LineEditor& editor() { return editor_; }
    const LineEditor& editor() const { return editor_; }

    void insertInto(const std::shared_ptr<Group>& group) { group_ = group; }
    void removeFromGroup() { group_.reset(); }
    std::shared_ptr<Group> group() const { return group_.lock(); }
    // The centre in content coordinates (its own x, y when it sits in no group).
    Point contentPosition() const;
    // Drawn: visible, its group and the group's parents visible, and its box inside the
    // content area at least in part.
    bool onScreen(double contentWidth, double contentHeight) const;
    bool contains(double contentX, double contentY) const;

    std::function<void(const TextFieldEvent&)> listener;
    void raise(TextFieldPhase phase);

private:
    KeyboardKind keyboard_;
    LineEditor editor_;
    std::weak_ptr<Group> group_;
};

// The platform's text fields: the factory, the list of live fields and the keyboard focus.
// Backends extend it (the desktop shows its own editor; headless is scripted).
class TextFields {
public:
    virtual ~TextFields() = default;

    std::shared_ptr<TextField> create(const std::string& name, double width, double height,
                                      KeyboardKind keyboard);
    // Live fields, oldest first.
    std::vector<std::shared_ptr<TextField>> fields() const;
    std::shared_ptr<TextField> find(const std::string& name) const;

    // Gives the keyboard to a field (Began), or takes it away (null: Ended, keyboard hidden).
    void setFocus(const std::shared_ptr<TextField>& field);
    void hideKeyboard() { setFocus(nullptr); }
    std::shared_ptr<TextField> focused() const { return focus_.lock(); }

    // The user's input into the focused field; each change raises Editing.
    void typeText(const std::string& utf8);
    void backspace();
    void deleteForward();
    // The return key: Submitted.
    void submit();

protected:
    virtual void keyboardShown(bool) {}
    void edited(TextField& f);

private:
    std::vector<std::weak_ptr<TextField>> fields_;
    std::weak_ptr<TextField> focus_;
};

}  // namespace tizzo
