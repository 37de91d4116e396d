#include "domain/replay/replay_kind.h"

#include <openssl/evp.h>

#include "rules/firma_punteggio.h"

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
    static constexpr char kHex[] = "0123456789abcdef";
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return {};
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return out;
}

std::string replayLogKey(long long account, ReplayKind kind, std::string_view logShaHex,
                         std::string_view suffix) {
    std::string text = std::to_string(account);
    text += replayKindName(kind);
    text += logShaHex;
    text += suffix;
    return tizzo::md5Maiuscolo(text);
}

}  // namespace tizzo::server
