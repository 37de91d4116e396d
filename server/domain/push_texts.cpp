/*
 * Builds each alert by joining a shortened nickname or title to a fixed Italian phrase. shortLine
 * does the cutting: it walks the bytes, asks sequenceLength how long each character should be, and
 * counts characters, not bytes.
 */
#include "domain/push_texts.h"

namespace tizzo::server {

namespace {

constexpr std::size_t kNickChars = 24;
constexpr std::size_t kTitleChars = 40;

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte that cannot start
// one.
std::size_t sequenceLength(unsigned char lead) {
    // 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only start overlong forms, and
    // bytes above 0xF4 lie beyond Unicode's range.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::string shortLine(const std::string& text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    std::size_t i = 0;
    while (i < text.size() && chars < maxChars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t n = sequenceLength(lead);
        // The length test comes first, so the loop below never reads past the end of the text.
        bool whole = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // Only the one bad byte is skipped, so a good character after it survives: 0xC3 followed
        // by "A" gives "A". Dropped bytes do not count towards the limit.
        if (!whole) {
            ++i;
            continue;
        }
        if (n == 1 && (lead < 0x20 || lead == 0x7F))
            out += ' ';
        else
            out.append(text, i, n);
        ++chars;
        i += n;
    }
    // The ellipsis comes on top of `maxChars`: with a limit of 3, "abcd" becomes "abc…" and "abc"
    // stays as it is.
    if (i < text.size()) out += "…";
    return out;
}

std::string pushTextChallengeMade(const std::string& challengerNick) {
    return shortLine(challengerNick, kNickChars) + " ti ha sfidato! Accetta la sfida";
}

std::string pushTextChallengeAnswered(const std::string& challengedNick) {
    return shortLine(challengedNick, kNickChars) + " ha giocato la tua sfida: scopri chi ha vinto";
}

std::string pushTextChallengeLeft(const std::string& leaverNick) {
    return shortLine(leaverNick, kNickChars) + " ha abbandonato la sfida";
}

std::string pushTextChallengeExpired(const std::string& challengedNick) {
    return shortLine(challengedNick, kNickChars) +
           " non ha risposto alla sfida in 7 giorni: hai vinto";
}

std::string pushTextCouponGiven(const std::string& title) {
    return "Nuovo buono sconto: " + shortLine(title, kTitleChars);
}

}  // namespace tizzo::server
