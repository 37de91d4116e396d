#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.h"

namespace tizzo::server {

// Challenges sent to the house, from the queue to the close. The game itself is played by
// the house worker (house/) outside any transaction; everything here runs in the caller's.

enum class HouseGameState { Queued = 0, Claimed = 1, Played = 2, Closed = 3, Failed = 4 };

struct HousePlayer {
    std::int64_t account = 0;
    int level = 1;
    std::int64_t skillSeed = 0;
};

// The house player behind an account, or none for a person.
std::optional<HousePlayer> housePlayer(Transazione& tx, std::int64_t account);

// Challenges `challenger` sent to the house in the last day (service clock).
std::int64_t houseGamesToday(Transazione& tx, std::int64_t challenger, std::int64_t now);

// Queues the house's answer to a challenge just made, in the transaction that made it.
void queueHouseGame(Transazione& tx, std::int64_t now, std::int64_t challengeId,
                    const HousePlayer& house, std::int64_t challenger);

// What a worker needs to play one game.
struct HouseGameJob {
    std::int64_t challengeId = 0;
    std::string config;
    int level = 1;
    std::int64_t skillSeed = 0, seed = 0;
};

// Who plays a game and until when: a random id of the playing server's process and a time
// on the service clock. Until then no other server (nor this one started again) takes the
// game; past it the game counts as interrupted.
struct HouseLease {
    std::string holder;
    std::int64_t now = 0;
    std::int64_t until = 0;
};

// Takes the oldest game that is queued, or whose lease ran out, for `lease.holder` (state
// Claimed), or none. Each take is one conditional update, so two servers never take the
// same game.
std::optional<HouseGameJob> claimHouseGame(Transazione& tx, const HouseLease& lease);
// The claimed game's score, closed at `dueAt` (service clock). False when `holder` does not
// hold it any more (another server took it back and plays it).
bool storeHouseResult(Transazione& tx, const std::string& holder, std::int64_t challengeId,
                      std::int64_t score, std::int64_t dueAt);
// The game could not be played (the program failed): the house leaves the challenge, so
// the challenger wins it at once rather than after a week. Nothing when `holder` does not
// hold it any more.
void failHouseGame(Transazione& tx, const std::string& holder, std::int64_t now,
                   std::int64_t challengeId);
// Claimed games whose lease ran out by `now` (their server stopped or died) go back to the
// queue; their seed plays them the same again. Those still leased are left to their server.
std::int64_t resumeHouseGames(Transazione& tx, std::int64_t now);

// Closes every played house game whose time has come, as the house player's own
// closesfida would: the score stored, the challenger's push "2", both board rows. Returns
// how many it closed.
std::int64_t closeDueHouseGames(Transazione& tx, std::int64_t now);
// Whether anything is queued, due by `now`, or leased until before it.
bool houseGamesDue(Transazione& tx, std::int64_t now);

}  // namespace tizzo::server
