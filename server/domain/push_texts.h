#pragma once

#include <string>

namespace tizzo::server {

// The one-line alert texts of the pushes, in Italian. Nicknames are cut to a short length on
// a character boundary and lose any line break, so an alert stays one line.
std::string pushTextChallengeMade(const std::string& challengerNick);      // extra "1"
std::string pushTextChallengeAnswered(const std::string& challengedNick);  // extra "2"
std::string pushTextChallengeLeft(const std::string& leaverNick);          // extra "3"
std::string pushTextChallengeExpired(const std::string& challengedNick);   // extra "3"
std::string pushTextCouponGiven(const std::string& title);                 // extra "4"

// At most `maxChars` characters of UTF-8 text, control characters turned into spaces and
// broken sequences dropped.
std::string shortLine(const std::string& text, std::size_t maxChars);

}  // namespace tizzo::server
