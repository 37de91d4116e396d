/*
 * Works byte by byte, so a multi-byte UTF-8 letter comes out as one escape per byte.
 */
#include "service/urlencode.h"

namespace tizzo {

std::string urlencode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, because a negative char shifted right would index kHex before its start.
        const auto c = static_cast<unsigned char>(ch);
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else if (c == '\n') {
            out += "%0D%0A";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace tizzo
