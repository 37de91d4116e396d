#pragma once

#include <string>
#include <string_view>

namespace tizzo::server {

// Text made safe to stand in HTML content or in a quoted attribute.
std::string escapeHtml(std::string_view text);

// A whole page in the service's look: `title` is plain text, `body` is markup already built
// from escaped pieces.
std::string htmlPage(std::string_view title, std::string_view body);

// The headers that go with every page: no caching, no sniffing, nothing loaded from
// elsewhere and forms posted only back here.
inline constexpr std::string_view kPageContentType = "text/html; charset=utf-8";
inline constexpr std::string_view kPageSecurityPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'";

}  // namespace tizzo::server
