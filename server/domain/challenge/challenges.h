#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/orologio.h"
#include "domain/challenge/challenge_rules.h"
#include "domain/challenge/player_alias.h"
#include "storage/storage.h"

namespace tizzo::server {

// Challenges in storage: making, answering, leaving, expiry and the challenge board. Every
// function runs inside the caller's transaction; pushes are queued in it too.

enum class ChallengeState { Waiting = 0, Played = 1, LeftByChallenger = 2, LeftByChallenged = 3 };

struct ChallengeRow {
    std::int64_t id = 0;        // the challenger's handle
    std::int64_t answerId = 0;  // the challenged player's handle
    std::int64_t challenger = 0, challenged = 0;
    std::int64_t score1 = 0;
    std::optional<std::int64_t> score2;
    std::string config;
    int level = 0, duration = 0;
    ChallengeState state = ChallengeState::Waiting;
    std::int64_t createdAt = 0;
    std::optional<std::int64_t> endedAt;
};

// A challenge not answered within this time ends as left by the challenged player.
inline constexpr std::int64_t kChallengeAnswerSeconds = 7 * 24 * 3600;
// Finished challenges listed per player, newest first; waiting ones per list.
inline constexpr std::int64_t kFinishedListed = 50;
inline constexpr std::int64_t kWaitingListed = 100;

// The alias map of this database (its key lives in the database).
PlayerAlias aliasMap(Transazione& tx);

// Ends every waiting challenge whose answer time is over, and closes the house's answers
// that are due. Called at the start of every challenge request, so the service's clock
// decides and a clock jump is seen at once.
void expireChallenges(Transazione& tx, std::int64_t now);
// The same for the endpoints that only read: a read transaction looks whether anything is
// due, and only then a write transaction ends it, so list reads never queue for the write
// lock.
void expireChallengesDue(Storage& db, const Orologio& clock);

enum class MakeOutcome { Made, Repeat, Refused };
struct MakeResult {
    MakeOutcome outcome = MakeOutcome::Refused;
    std::string reason;  // for the log, never ids
};
// A new challenge from `challenger` to `challenged` (both real ids, checked by the caller to
// exist and differ), pushing "1" to the challenged player. The same challenge made again
// within a day (a resend after a lost answer) makes nothing new. A challenge to a house
// player is queued for the house in the same transaction; past `houseDailyCap` of them in a
// day from one challenger it is refused.
MakeResult makeChallenge(Transazione& tx, std::int64_t now, std::int64_t challenger,
                         std::int64_t challenged, std::int64_t score1, const std::string& config,
                         std::int64_t houseDailyCap);

// The challenge the challenged player answers, by his handle.
std::optional<ChallengeRow> challengeByAnswerId(Transazione& tx, std::int64_t answerId);
// A waiting or finished challenge by either handle, when `player` is one of its two players.
std::optional<ChallengeRow> challengeOfPlayer(Transazione& tx, std::int64_t handle,
                                              std::int64_t player);

// Closes a waiting challenge with the second score (state Played), updates both players'
// board entries and pushes "2" to the challenger. False when it no longer waits.
bool closeChallenge(Transazione& tx, std::int64_t now, const ChallengeRow& c, std::int64_t score2);
// Ends a waiting challenge as left by `player`, pushing "3" to the other. False when it no
// longer waits.
bool leaveChallenge(Transazione& tx, std::int64_t now, const ChallengeRow& c, std::int64_t player);

std::vector<ChallengeRow> waitingSent(Transazione& tx, std::int64_t player);
std::vector<ChallengeRow> waitingReceived(Transazione& tx, std::int64_t player);
std::vector<ChallengeRow> finishedOf(Transazione& tx, std::int64_t player);
// Players with whom `player` has a waiting challenge, either way.
std::vector<std::int64_t> openOpponents(Transazione& tx, std::int64_t player);

Ending endingOf(ChallengeState s);

// One entry of the challenge board.
struct ChallengeBoardEntry {
    std::int64_t account = 0;
    std::string nick;
    std::int64_t rank = 0, played = 0, won = 0, lost = 0, points = 0;
};
// The first `n` players by points (ties: who reached the points first).
std::vector<ChallengeBoardEntry> challengeBoardTop(Transazione& tx, std::int64_t n);
// The player's own entry; an unranked player gets the rank after the last and zeros.
ChallengeBoardEntry challengeBoardOwn(Transazione& tx, std::int64_t player,
                                      const std::string& nick);

}  // namespace tizzo::server
