#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/replay/replay_kind.h"
#include "storage/storage.h"

namespace tizzo::server {

// The replays the service ran and the scores matched with them. Every function runs in the
// caller's transaction.

struct ReplayResult {
    std::int64_t account = 0;
    ReplayKind kind = ReplayKind::Classic;
    std::string logSha;
    std::optional<std::int64_t> seed;  // classic and made
    std::string challengeSha;          // closed
    std::optional<std::int64_t> replayed;
    std::string challengeText;  // made: the text the replay produced
    bool verified = false;
    std::string reason;  // why it was refused
    std::int64_t cpuMs = 0;
    std::int64_t at = 0;
};

// Kept 30 days (older rows go as new ones come).
void storeReplayResult(Transazione& tx, const ReplayResult& r);

// The score call: the latest verified, unclaimed classic replay of the account that gave
// `score`, whose seed is still outstanding. When there is one, it is claimed and its seed
// used (a seed is good for one score); true.
bool claimClassicReplay(Transazione& tx, std::int64_t account, std::int64_t score, std::int64_t now,
                        std::int64_t seedExpirySeconds);
// A challenge made: a verified replay of the account's challenger game that gave `score`
// and produced exactly `text` (a resend of the same challenge matches it again).
bool claimMadeReplay(Transazione& tx, std::int64_t account, std::int64_t score,
                     const std::string& text, std::int64_t now);
// A challenge closed: a verified, unclaimed replay of the account's game on the challenge
// text whose hash is `challengeSha` that gave `score`; it is marked with the challenge.
bool claimClosedReplay(Transazione& tx, std::int64_t account, std::int64_t score,
                       const std::string& challengeSha, std::int64_t challengeId, std::int64_t now);

// The operator's view, newest first.
struct ReplayListed {
    std::int64_t account = 0;
    std::string kind;
    std::optional<std::int64_t> claimed, replayed;
    std::string verdict, reason;
    std::int64_t cpuMs = 0, at = 0;
};
std::vector<ReplayListed> recentReplays(Transazione& tx, std::int64_t limit);

}  // namespace tizzo::server
