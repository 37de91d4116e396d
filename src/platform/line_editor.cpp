#include "platform/line_editor.h"

namespace tizzo {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at `i`, or 0.
std::size_t sequenceAt(const std::string& s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        if (lead == 0xE0) lo = 0xA0;
        if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    if (b(i + 1) < lo || b(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (!isContinuation(b(i + k))) return 0;
    return len;
}

}  // namespace

std::string validUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (std::size_t len = sequenceAt(bytes, i)) {
            out.append(bytes, i, len);
            i += len;
        } else {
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
    std::size_t start = caret_ - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(text_[start]))) --start;
    text_.erase(start, caret_ - start);
    caret_ = start;
    return true;
}

bool LineEditor::deleteForward() {
    if (caret_ >= text_.size()) return false;
    std::size_t len = sequenceAt(text_, caret_);
    text_.erase(caret_, len ? len : 1);
    return true;
}

void LineEditor::left() {
    if (caret_ == 0) return;
    --caret_;
    while (caret_ > 0 && isContinuation(static_cast<unsigned char>(text_[caret_]))) --caret_;
}

void LineEditor::right() {
    if (caret_ >= text_.size()) return;
    std::size_t len = sequenceAt(text_, caret_);
    caret_ += len ? len : 1;
}

}  // namespace tizzo
