#include "domain/challenge/player_alias.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace tizzo::server {

namespace {

constexpr int kRounds = 4;
// The round input of Facebook aliases: no account has this id.
constexpr std::int64_t kFacebookViewer = -1;
constexpr std::uint32_t kHalfMask = (1u << 31) - 1;  // two 31-bit halves: a 62-bit block

bool inRange(std::uint64_t x) {
    return x >= 1 && x < static_cast<std::uint64_t>(PlayerAlias::kIdLimit);
}

}  // namespace

PlayerAlias::PlayerAlias(const Key& key) : key_(key) {}

namespace {

// One AES-128 block per Feistel round: the viewer, the round and the half go in, 31 bits of
// the cipher text come out. A context is made per call, so the object is free to share
// between threads.
class RoundFunction {
public:
    explicit RoundFunction(const PlayerAlias::Key& key) : ctx_(EVP_CIPHER_CTX_new()) {
        if (!ctx_ || EVP_EncryptInit_ex(ctx_, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1)
            throw std::runtime_error("AES unavailable for the alias map");
        EVP_CIPHER_CTX_set_padding(ctx_, 0);
    }
    ~RoundFunction() { EVP_CIPHER_CTX_free(ctx_); }
    RoundFunction(const RoundFunction&) = delete;
    RoundFunction& operator=(const RoundFunction&) = delete;

    std::uint32_t operator()(std::int64_t viewer, int r, std::uint32_t half) {
        unsigned char in[16]{};
        const auto v = static_cast<std::uint64_t>(viewer);
        for (int i = 0; i < 8; ++i) in[i] = static_cast<unsigned char>(v >> (8 * i));
        in[8] = static_cast<unsigned char>(r);
        for (int i = 0; i < 4; ++i) in[9 + i] = static_cast<unsigned char>(half >> (8 * i));
        unsigned char out[32];
        int len = 0;
        if (EVP_EncryptUpdate(ctx_, out, &len, in, sizeof in) != 1 || len != 16)
            throw std::runtime_error("AES failed in the alias map");
        return (std::uint32_t(out[0]) | std::uint32_t(out[1]) << 8 | std::uint32_t(out[2]) << 16 |
                std::uint32_t(out[3]) << 24) &
               kHalfMask;
    }

private:
    EVP_CIPHER_CTX* ctx_;
};

}  // namespace

// A Feistel network over 62 bits, walked until it lands inside the id range again, which
// makes it a permutation of that range.
std::uint64_t PlayerAlias::permute(std::int64_t viewer, std::uint64_t x, bool inverse) const {
    RoundFunction round(key_);
    do {
        std::uint32_t left = static_cast<std::uint32_t>(x >> 31) & kHalfMask;
        std::uint32_t right = static_cast<std::uint32_t>(x) & kHalfMask;
        if (!inverse) {
            for (int r = 0; r < kRounds; ++r) {
                const std::uint32_t next = left ^ round(viewer, r, right);
                left = right;
                right = next;
            }
        } else {
            for (int r = kRounds - 1; r >= 0; --r) {
                const std::uint32_t prev = right ^ round(viewer, r, left);
                right = left;
                left = prev;
            }
        }
        x = (std::uint64_t(left) << 31) | right;
    } while (!inRange(x));
    return x;
}

std::string PlayerAlias::aliasFor(std::int64_t viewer, std::int64_t player) const {
    if (player == viewer || !inRange(static_cast<std::uint64_t>(player)))
        return std::to_string(player);
    const auto v = static_cast<std::uint64_t>(viewer);
    std::uint64_t y = permute(viewer, static_cast<std::uint64_t>(player), false);
    // The one player whose alias would be the viewer's own id takes the alias the viewer
    // himself would have had, which is free since he is never aliased.
    if (y == v) y = permute(viewer, v, false);
    return std::to_string(y);
}

std::string PlayerAlias::facebookAliasFor(std::int64_t player) const {
    if (!inRange(static_cast<std::uint64_t>(player))) return std::to_string(player);
    const std::uint64_t y = permute(kFacebookViewer, static_cast<std::uint64_t>(player), false);
    return std::to_string(y - 1 + static_cast<std::uint64_t>(kIdLimit));
}

std::optional<std::int64_t> PlayerAlias::playerFor(std::int64_t viewer,
                                                   std::string_view alias) const {
    if (alias.empty() || alias.size() > 18 || alias[0] == '0') return std::nullopt;
    std::uint64_t x = 0;
    for (char c : alias) {
        if (c < '0' || c > '9') return std::nullopt;
        x = x * 10 + static_cast<std::uint64_t>(c - '0');
    }
    const auto limit = static_cast<std::uint64_t>(kIdLimit);
    if (x >= limit && x < 2 * limit - 1)
        return static_cast<std::int64_t>(permute(kFacebookViewer, x - limit + 1, true));
    if (!inRange(x)) return std::nullopt;
    const auto v = static_cast<std::uint64_t>(viewer);
    if (x == v) return viewer;
    std::uint64_t p = permute(viewer, x, true);
    if (p == v) p = permute(viewer, v, true);
    return static_cast<std::int64_t>(p);
}

PlayerAlias::Key newAliasKey() {
    PlayerAlias::Key key{};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        throw std::runtime_error("no random source for the alias key");
    return key;
}

}  // namespace tizzo::server
