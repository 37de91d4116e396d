#pragma once

#include <string>
#include <vector>

namespace tizzo::qv_util {

// The plain text helpers of qv_util, which the challenge text and the picture names need
// without a page.

// The pieces between occurrences of `separator`, separators dropped, empty pieces kept (an
// empty text is one empty piece). At most 10001 pieces: the last holds the rest unsplit.
std::vector<std::string> split(const std::string& text, char separator);
// The decimal text of `value`, padded on the left with "0" to `width` characters (the sign
// stays in front); a longer text comes back unchanged.
std::string to5Num(long long value, int width);

}  // namespace tizzo::qv_util
