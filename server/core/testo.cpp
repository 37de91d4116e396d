/*
 * Checks text byte by byte and parses bounded whole numbers, both without allocating or consulting
 * a locale.
 */
#include "core/testo.h"

#include <charconv>

namespace tizzo::server {

bool testoValido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n') return false;
            if (c == 0x7f) return false;
            ++i;
            continue;
        }
        int n;
        unsigned cp;
        if ((c & 0xe0) == 0xc0) {
            n = 1;
            cp = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            n = 2;
            cp = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so a sequence cut off by the end of the text
        // is refused before it is read.
        if (i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (d & 0x3f);
        }
        // Overlong forms, surrogates, beyond Unicode, and the two non-characters XML refuses.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000))
            return false;
        if ((cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff || cp == 0xfffe || cp == 0xffff)
            return false;
        // The control characters U+0080 to U+009F arrive as two bytes, so the ASCII test above
        // cannot catch them.
        if (cp >= 0x80 && cp <= 0x9f) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

std::optional<std::int64_t> intero(std::string_view s, std::int64_t min, std::int64_t max) {
    // Twenty characters hold the longest int64, a minus and nineteen digits.
    if (s.empty() || s.size() > 20) return std::nullopt;
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first non-digit, so "12a" parses 12 but leaves p short of the end.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    if (v < min || v > max) return std::nullopt;
    return v;
}

}  // namespace tizzo::server
