#pragma once

#include <string>
#include <string_view>

namespace tizzo {

// MD5 of `text` as 32 upper-case hexadecimal digits.
std::string md5Maiuscolo(std::string_view text);

// The `key` of a score submission: MD5 of the score's decimal text followed by the suffix
// shared with the web service.
std::string firmaPunteggio(long long punteggio, std::string_view suffisso);

}  // namespace tizzo
