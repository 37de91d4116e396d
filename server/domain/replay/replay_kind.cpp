/*
 * Converts replay kinds to and from their text names and builds the hash and key that go with a
 * log. The names are also stored in the replays table and spelled out in its queries, so a renamed
 * kind must change there too.
 */
#include "domain/replay/replay_kind.h"

#include "rules/firma_punteggio.h"
#include "rules/replay/replay_log.h"

namespace tizzo::server {

std::optional<ReplayKind> replayKindFrom(std::string_view text) {
    if (text == "classic") return ReplayKind::Classic;
    if (text == "made") return ReplayKind::Made;
    if (text == "closed") return ReplayKind::Closed;
    return std::nullopt;
}

const char* replayKindName(ReplayKind kind) {
    switch (kind) {
        case ReplayKind::Classic:
            return "classic";
        case ReplayKind::Made:
            return "made";
        case ReplayKind::Closed:
            return "closed";
    }
    return "classic";
}

std::string sha256Hex(std::string_view bytes) {
    return replay::sha256Hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string replayLogKey(long long account, ReplayKind kind, std::string_view logShaHex,
                         std::string_view suffix) {
    // The parts are joined without separators: account 12 and a made game start the text with
    // "12made".
    std::string text = std::to_string(account);
    text += replayKindName(kind);
    text += logShaHex;
    text += suffix;
    return tizzo::md5Maiuscolo(text);
}

}  // namespace tizzo::server
