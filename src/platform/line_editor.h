#pragma once

#include <cstddef>
#include <string>

namespace tizzo {

// One line of UTF-8 text with a caret, edited by whole characters: a multi-byte letter is
// never cut in two by a caret move, a backspace or a delete.
class LineEditor {
public:
    LineEditor() = default;
    explicit LineEditor(bool digitsOnly) : digitsOnly_(digitsOnly) {}

    const std::string& text() const { return text_; }
    // Byte offset of the caret, always at a character boundary.
    std::size_t caret() const { return caret_; }
    // Replaces the whole text (invalid bytes dropped, filtered); the caret goes to the end.
    void setText(const std::string& utf8);
    void setDigitsOnly(bool on) { digitsOnly_ = on; }
    bool digitsOnly() const { return digitsOnly_; }

    // Each returns whether the text changed.
    bool insert(const std::string& utf8);  // typed text or a paste; line breaks dropped
    bool backspace();
    bool deleteForward();

    void left();
    void right();
    void home() { caret_ = 0; }
    void end() { caret_ = text_.size(); }

private:
    std::string filter(const std::string& utf8) const;
    std::string text_;
    std::size_t caret_ = 0;
    bool digitsOnly_ = false;
};

// The input with every byte that does not belong to a well-formed UTF-8 sequence removed.
std::string validUtf8(const std::string& bytes);

}  // namespace tizzo
