#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// Queues a push for every device of the account (none when it has no device token), in the
// caller's transaction: the push exists exactly when what it announces has committed.
// `extra` is "1".."4" as the app reads it; `testo` a short Italian line.
void pushTo(Transazione& tx, std::int64_t accountId, const std::string& extra,
            const std::string& testo);

struct VocePush {
    std::int64_t seq = 0;
    std::string extra;
    std::string testo;
};

// The device's pending pushes after `dopo`; the ones up to `dopo` count as delivered and are
// deleted. Empty for an unknown token.
std::vector<VocePush> feedPush(Transazione& tx, const std::string& token, std::int64_t dopo);

// Gives the token to the account (taken from any other), with its device type. An empty
// token is ignored.
void collegaToken(Transazione& tx, const std::string& token, std::int64_t accountId,
                  std::int64_t tipo, std::int64_t adesso);
// Detaches the token (logout); its pending pushes go with it.
void scollegaToken(Transazione& tx, const std::string& token);
// Detaches the token only when it belongs to this account (logout names the account).
void scollegaTokenDi(Transazione& tx, const std::string& token, std::int64_t accountId);

}  // namespace tizzo::server
