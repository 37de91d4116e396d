#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// Queues a push for every device of the account (none when it has no device token), in the
// caller's transaction: the push exists exactly when what it announces has committed.
// `extra` is "1".."4" as the app reads it; `testo` a short Italian line. Each device numbers
// its pushes itself, one up per push, under its row's lock (so per device the numbers follow
// the commit order); each push also goes to the change feed. Returns the devices reached.
std::int64_t pushTo(Transazione& tx, std::int64_t accountId, const std::string& extra,
                    const std::string& testo);

struct VocePush {
    std::int64_t seq = 0;
    std::string extra;
    std::string testo;
};

// The device's pending pushes after `dopo`; the ones up to `dopo` count as delivered and are
// deleted. Empty for an unknown token.
std::vector<VocePush> feedPush(Transazione& tx, const std::string& token, std::int64_t dopo);

// The same with what memory needs to keep the device's queue: its counter (nothing for an
// unknown token) and whether the page holds every pending push.
inline constexpr std::size_t kPushPerLettura = 50;
struct LettoPush {
    std::optional<std::int64_t> contatore;
    std::vector<VocePush> voci;
    bool tutte = true;
};
LettoPush leggiPush(Transazione& tx, const std::string& token, std::int64_t dopo);

// Gives the token to the account (taken from any other), with its device type. An empty
// token is ignored.
void collegaToken(Transazione& tx, const std::string& token, std::int64_t accountId,
                  std::int64_t tipo, std::int64_t adesso);
// Detaches the token (logout); its pending pushes go with it.
void scollegaToken(Transazione& tx, const std::string& token);
// Detaches the token only when it belongs to this account (logout names the account).
void scollegaTokenDi(Transazione& tx, const std::string& token, std::int64_t accountId);

}  // namespace tizzo::server
