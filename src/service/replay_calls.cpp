/*
 * Builds the two replay requests, the seed query and the log upload, and reads the seed out of its
 * answer. Addresses come from the service catalogue, so parameter names and order are kept there.
 */
#include "service/replay_calls.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <string_view>

#include "rules/replay/replay_log.h"
#include "service/catalogo_servizi.h"

namespace tizzo {

namespace {

// The address of one of the two catalogue entries; both take every value they are given.
std::string address(const std::string& base, std::string_view entry,
                    const std::vector<std::string>& values) {
    // Relies on the entry existing and on the count of values fitting it; a wrong count makes
    // `value()` throw.
    return indirizzoRichiesta(base, *voceServizio(entry), values).value();
}

}  // namespace

std::string replaySeedUrl(const std::string& base, const std::string& accountId) {
    return address(base, "replay_seed.aspx", {accountId});
}

std::optional<std::uint64_t> parseReplaySeed(const std::string& body) {
    pugi::xml_document doc;
    if (!doc.load_buffer(body.data(), body.size())) return std::nullopt;
    const pugi::xml_node node =
        doc.find_node([](const pugi::xml_node& n) { return std::strcmp(n.name(), "seed") == 0; });
    if (!node) return std::nullopt;
    const std::string text = node.text().get();
    // `strtoull` would accept leading blanks and a sign, so only digits pass. The largest 64-bit
    // value has 20 digits; 99999999999999999999 also has 20 and is caught by the range check
    // below.
    if (text.empty() || text.size() > 20 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // `strtoull` sets `errno` on overflow but does not clear it on success.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE) return std::nullopt;
    return static_cast<std::uint64_t>(v);
}

HttpRequest replayLogRequest(const std::string& base, const std::string& accountId,
                             const std::string& kind, const std::vector<std::uint8_t>& log,
                             const std::string& suffix) {
    // The key is derived from the digest of these exact bytes, so the body must be the same log,
    // unchanged.
    const std::string digest = replay::sha256Hex(log.data(), log.size());
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = address(base, "replay_log.aspx",
                    {accountId, kind, replay::uploadKey(accountId, kind, digest, suffix)});
    r.body.assign(log.begin(), log.end());
    r.contentType = "application/octet-stream";
    return r;
}

}  // namespace tizzo
