/*
 * Reads strict decimal values from text. plainDigits trims and checks under a digit limit; the
 * public functions differ in that limit and in keeping the text or converting it.
 */
#include "shell/plain_values.h"

#include <algorithm>

namespace tizzo {

namespace {

constexpr const char* kBlank = " \t\r\n\v\f";

std::optional<std::string> plainDigits(const std::string& text, std::size_t maxDigits) {
    const auto b = text.find_first_not_of(kBlank);
    if (b == std::string::npos) return std::nullopt;
    const auto e = text.find_last_not_of(kBlank);
    std::string t = text.substr(b, e - b + 1);
    if (t.size() > maxDigits) return std::nullopt;
    if (!std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (t.size() > 1 && t[0] == '0') return std::nullopt;
    return t;
}

}  // namespace

std::optional<std::string> plainId(const std::string& text) {
    return plainDigits(text, 18);
}

std::optional<int> plainCount(const std::string& text) {
    auto t = plainDigits(text, 9);
    if (!t) return std::nullopt;
    // Nine digits give at most 999999999, which fits a 32-bit int, so stoi cannot throw here.
    return std::stoi(*t);
}

}  // namespace tizzo
