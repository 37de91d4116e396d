#include "rules/qv_testo.h"

namespace tizzo::qv_util {

namespace {

constexpr std::size_t kMaxPieces = 10001;

}  // namespace

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() + 1 < kMaxPieces) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The last piece: the text after the last separator, or all the rest of a text with
    // more pieces than the list holds.
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string to5Num(long long value, int width) {
    std::string digits = std::to_string(value);
    const bool negative = value < 0;
    if (negative) digits.erase(0, 1);
    const int room = width - static_cast<int>(digits.size()) - (negative ? 1 : 0);
    if (room > 0) digits.insert(0, static_cast<std::size_t>(room), '0');
    // The sign stays in front of the zeros.
    return negative ? "-" + digits : digits;
}

}  // namespace tizzo::qv_util
