/*
 * Edits one line of UTF-8 as raw bytes plus a byte offset. Text enters through filter(), which
 * leaves well-formed sequences only, and the caret moves a whole sequence at a time; together
 * these keep the caret on a character boundary, which inserting and erasing rely on.
 */
#include "platform/line_editor.h"

#include "platform/utf8.h"

namespace tizzo {

std::string validUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (std::size_t len = utf8SequenceAt(bytes, i)) {
            out.append(bytes, i, len);
            i += len;
        } else {
            // Skips one byte only, so that decoding picks up again at the next good character:
            // "a", 0xFF, "b" becomes "ab".
            ++i;
        }
    }
    return out;
}

std::string LineEditor::filter(const std::string& utf8) const {
    std::string out;
    for (char c : validUtf8(utf8)) {
        // A single-line field: a pasted line break or tab would end up invisible.
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (digitsOnly_ && !(c >= '0' && c <= '9')) continue;
        out += c;
    }
    if (digitsOnly_) return out;
    // Removing bytes above may only have removed whole characters; keep the result valid.
    return validUtf8(out);
}

void LineEditor::setText(const std::string& utf8) {
    text_ = filter(utf8);
    caret_ = text_.size();
}

bool LineEditor::insert(const std::string& utf8) {
    std::string add = filter(utf8);
    if (add.empty()) return false;
    text_.insert(caret_, add);
    caret_ += add.size();
    return true;
}

bool LineEditor::backspace() {
    if (caret_ == 0) return false;
    // With "aé" (3 bytes) and the caret at 3, start steps from 2 back to 1, and both bytes of é
    // go.
    std::size_t start = caret_ - 1;
    while (start > 0 && isUtf8Continuation(static_cast<unsigned char>(text_[start]))) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
    return true;
}

bool LineEditor::deleteForward() {
    if (caret_ >= text_.size()) return false;
    std::size_t len = utf8SequenceAt(text_, caret_);
    // The caret stays put; the following text moves up to it.
    text_.erase(caret_, len ? len : 1);
    return true;
}

void LineEditor::left() {
    if (caret_ == 0) return;
    --caret_;
    while (caret_ > 0 && isUtf8Continuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
}

void LineEditor::right() {
    if (caret_ >= text_.size()) return;
    std::size_t len = utf8SequenceAt(text_, caret_);
    caret_ += len ? len : 1;
}

}  // namespace tizzo
