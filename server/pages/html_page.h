#pragma once

#include <string>
#include <string_view>

namespace tizzo::server {

// Text made safe to stand in HTML content or in a quoted attribute.
std::string escapeHtml(std::string_view text);

// A whole page in the service's look: `title` is plain text, `body` is markup already built
// from escaped pieces.
std::string htmlPage(std::string_view title, std::string_view body);

inline constexpr std::string_view kPageContentType = "text/html; charset=utf-8";

}  // namespace tizzo::server
