#pragma once

#include <string>
#include <string_view>

namespace tizzo {

// Encodes a text for a URL query or a form body: a line end becomes CR LF, letters and digits
// stay, a space becomes "+", every other byte "%XX" in upper-case hexadecimal.
std::string urlencode(std::string_view text);

}  // namespace tizzo
