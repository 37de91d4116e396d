#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tizzo::server {

// The text rules every layer shares: what an answer can carry back, and whole numbers.

// Whether `s` is well-formed UTF-8 without control characters other than tab and newline
// (nothing an answer could not carry back in XML).
bool testoValido(std::string_view s);

// A whole decimal number in [min, max], with no sign other than a leading '-', no spaces.
std::optional<std::int64_t> intero(std::string_view s, std::int64_t min, std::int64_t max);

}  // namespace tizzo::server
