#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tizzo::server {

// What a replayed log belongs to: a classic game's score, the game that made a challenge,
// the game that closed one.
enum class ReplayKind { Classic, Made, Closed };

std::optional<ReplayKind> replayKindFrom(std::string_view text);
const char* replayKindName(ReplayKind kind);

// Lower-case hexadecimal SHA-256 of `bytes`.
std::string sha256Hex(std::string_view bytes);

// The `key` of a log upload: the score signature's scheme (upper-case MD5 with the shared
// suffix) over the account id's decimal text, the kind's name and the log's sha256Hex.
std::string replayLogKey(long long account, ReplayKind kind, std::string_view logShaHex,
                         std::string_view suffix);

}  // namespace tizzo::server
