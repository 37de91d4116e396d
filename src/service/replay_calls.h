#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/http.h"

namespace tizzo {

// The service's replay check: two endpoints of our own beside the phones' ones, in the
// client's catalogue as rovenza/push_feed.aspx is. The seed of the next classic game is asked for
// with GET rovenza/replay_seed.aspx?id=ID (answer `<seed>DECIMAL</seed>`); a game's log goes with
// POST rovenza/replay_log.aspx?id=ID&kind=KIND&key=KEY, its bytes the body, right before
// the score or challenge call it belongs to.

// `base` is the service's root, ending in "/".
std::string replaySeedUrl(const std::string& base, const std::string& accountId);
// The seed in an answer, or none for anything else (a failure, a damaged answer).
std::optional<std::uint64_t> parseReplaySeed(const std::string& body);
// `kind`: "classic", "made" or "closed"; `suffix`: the score signature's.
HttpRequest replayLogRequest(const std::string& base, const std::string& accountId,
                             const std::string& kind, const std::vector<std::uint8_t>& log,
                             const std::string& suffix);

}  // namespace tizzo
