#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tizzo::server {

// The name one player's answers give another player in place of his account id.
//
// The account id is the only credential the client sends, so no answer may carry another
// player's real id. Each viewer sees every other player under an alias of his own: a keyed
// permutation of the id space, different per viewer, so the alias is stable (the client can
// compare and echo it), maps back without storage, and two viewers cannot match their
// aliases of one player.
class PlayerAlias {
public:
    using Key = std::array<unsigned char, 16>;  // AES-128
    // Account ids and per-viewer aliases lie in [1, kIdLimit); Facebook aliases in
    // [kIdLimit, 2 × kIdLimit), so the two kinds never meet.
    static constexpr std::int64_t kIdLimit = 500'000'000'000'000'000;

    explicit PlayerAlias(const Key& key);

    // The alias `viewer` sees for `player`; the viewer's own id stays as it is.
    std::string aliasFor(std::int64_t viewer, std::int64_t player) const;
    // The alias of a player found by his Facebook id: that request names no viewer, so the
    // alias is one for all viewers (it tells no more than the Facebook id already does).
    std::string facebookAliasFor(std::int64_t player) const;
    // The player behind an alias the viewer echoes (his own or a Facebook alias), or
    // std::nullopt for a text that is no alias (not a plain decimal in range). The viewer's
    // own id maps to himself.
    std::optional<std::int64_t> playerFor(std::int64_t viewer, std::string_view alias) const;

private:
    std::uint64_t permute(std::int64_t viewer, std::uint64_t x, bool inverse) const;

    Key key_;
};

// A fresh random key for a new database.
PlayerAlias::Key newAliasKey();

}  // namespace tizzo::server
