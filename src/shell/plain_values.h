#pragma once

#include <optional>
#include <string>

namespace tizzo {

// Values read back from profile files, strictly: white space around the value is dropped,
// and what is left must be a plain decimal number (digits only, no sign, no leading zero
// unless the number is 0). Anything else counts as absent.

// An account id: up to 18 digits, kept as text.
std::optional<std::string> plainId(const std::string& text);
// A count that fits an int: up to 9 digits.
std::optional<int> plainCount(const std::string& text);

}  // namespace tizzo
