#pragma once

#include <cstddef>
#include <string>

namespace tizzo {

inline bool isUtf8Continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at byte `i` (1 for ASCII), or 0 when the
// bytes there are not one: overlong forms, surrogates and code points above U+10FFFF are not.
std::size_t utf8SequenceAt(const std::string& s, std::size_t i);

}  // namespace tizzo
