/*
 * Keeps the queue of house games in house_games, where a row's state goes from 0 (queued) to 1
 * (claimed), 2 (played) and 3 (closed), or from 1 to 4 when the game fails. queueHouseGame inserts
 * the row, claimHouseGame leases it to a holder, and storeHouseResult or failHouseGame records the
 * outcome for that holder. closeDueHouseGames later carries the stored score into the challenge.
 * Conditional updates and their changed-row counts decide who holds a game.
 */
#include "domain/challenge/house_games.h"

#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

#include "domain/challenge/challenge_rules.h"
#include "domain/challenge/challenges.h"

namespace tizzo::server {

namespace {

constexpr std::int64_t kDay = 24 * 3600;

// Dropping two bits leaves 0 to 2^62 - 1, so the cast never gives a negative seed.
std::int64_t freshSeed() {
    std::uint64_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw std::runtime_error("no random seed");
    // A whole number SQLite keeps exactly and the house command reads.
    return static_cast<std::int64_t>(v >> 2);
}

std::optional<ChallengeRow> challengeById(Transazione& tx, std::int64_t id) {
    auto r = tx.una("SELECT answer_id FROM challenges WHERE id = ?", {id});
    if (!r) return std::nullopt;
    return challengeByAnswerId(tx, r->intero(0));
}

void setState(Transazione& tx, std::int64_t challengeId, HouseGameState s) {
    tx.esegui("UPDATE house_games SET state = ? WHERE challenge_id = ?",
              {static_cast<std::int64_t>(s), challengeId});
}

}  // namespace

std::optional<HousePlayer> housePlayer(Transazione& tx, std::int64_t account) {
    auto r = tx.una("SELECT level, skill_seed FROM house_players WHERE account_id = ?", {account});
    if (!r) return std::nullopt;
    return HousePlayer{account, static_cast<int>(r->intero(0)), r->intero(1)};
}

std::int64_t houseGamesToday(Transazione& tx, std::int64_t challenger, std::int64_t now) {
    // A rolling window, not a calendar day: with now = 100000, rows created after 13600 count and
    // one created at 13600 does not.
    return tx
        .una("SELECT COUNT(*) FROM house_games WHERE challenger = ? AND created_at > ?",
             {challenger, now - kDay})
        ->intero(0);
}

void queueHouseGame(Transazione& tx, std::int64_t now, std::int64_t challengeId,
                    const HousePlayer& house, std::int64_t challenger) {
    // Level and skill seed are copied into the row, and claimHouseGame reads them from there, so a
    // later change in house_players does not alter a queued game.
    tx.esegui(
        "INSERT INTO house_games (challenge_id, house_id, challenger, state, level, skill_seed, "
        "seed, created_at) VALUES (?, ?, ?, 0, ?, ?, ?, ?)",
        {challengeId, house.account, challenger, std::int64_t{house.level}, house.skillSeed,
         freshSeed(), now});
}

std::optional<HouseGameJob> claimHouseGame(Transazione& tx, const HouseLease& lease) {
    // A game a concurrent server took between the look and the update is skipped; a few
    // such races in a row leave the rest for the next round.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // A lease ending exactly at `now` still holds, and a missing claimed_until counts as 0,
        // that is, as run out.
        auto r = tx.una(
            "SELECT h.challenge_id, c.config, h.level, h.skill_seed, h.seed FROM house_games h "
            "JOIN challenges c ON c.id = h.challenge_id "
            "WHERE h.state = 0 OR (h.state = 1 AND COALESCE(h.claimed_until, 0) < ?) "
            "ORDER BY h.created_at, h.challenge_id LIMIT 1",
            {lease.now});
        if (!r) return std::nullopt;
        HouseGameJob job{r->intero(0), r->testo(1), static_cast<int>(r->intero(2)), r->intero(3),
                         r->intero(4)};
        // Repeats the select's condition, so a row leased by another holder since then changes
        // nothing and the loop looks again.
        tx.esegui(
            "UPDATE house_games SET state = 1, claims = claims + 1, claimed_by = ?, "
            "claimed_until = ? WHERE challenge_id = ? AND (state = 0 OR (state = 1 AND "
            "COALESCE(claimed_until, 0) < ?))",
            {lease.holder, lease.until, job.challengeId, lease.now});
        if (tx.modificate() == 1) return job;
    }
    return std::nullopt;
}

bool storeHouseResult(Transazione& tx, const std::string& holder, std::int64_t challengeId,
                      std::int64_t score, std::int64_t dueAt) {
    // Checks the holder but not the lease time: a late score still counts as long as nobody has
    // requeued or reclaimed the game.
    tx.esegui(
        "UPDATE house_games SET state = 2, score = ?, due_at = ? WHERE challenge_id = ? AND "
        "state = 1 AND claimed_by = ?",
        {score, dueAt, challengeId, holder});
    return tx.modificate() == 1;
}

void failHouseGame(Transazione& tx, const std::string& holder, std::int64_t now,
                   std::int64_t challengeId) {
    tx.esegui(
        "UPDATE house_games SET state = ? WHERE challenge_id = ? AND state = 1 AND claimed_by = ?",
        {static_cast<std::int64_t>(HouseGameState::Failed), challengeId, holder});
    // Without this stop, a holder that lost its lease would end a challenge whose game another
    // server may be playing.
    if (tx.modificate() != 1) return;
    if (auto c = challengeById(tx, challengeId)) leaveChallenge(tx, now, *c, c->challenged);
}

std::int64_t resumeHouseGames(Transazione& tx, std::int64_t now) {
    tx.esegui(
        "UPDATE house_games SET state = 0, claimed_by = NULL, claimed_until = NULL "
        "WHERE state = 1 AND COALESCE(claimed_until, 0) < ?",
        {now});
    return tx.modificate();
}

std::int64_t closeDueHouseGames(Transazione& tx, std::int64_t now) {
    std::vector<std::pair<std::int64_t, std::int64_t>> due;
    // Rows are gathered first because the loop below changes their state. Any beyond 200 stay in
    // state 2 for the next call.
    for (const auto& r : tx.esegui("SELECT challenge_id, score FROM house_games WHERE state = 2 "
                                   "AND due_at <= ? ORDER BY due_at LIMIT 200",
                                   {now}))
        due.emplace_back(r.intero(0), r.intero(1));
    std::int64_t closed = 0;
    for (const auto& [id, score] : due) {
        // Set before the checks, so a row skipped or left below is not selected again on the next
        // call.
        setState(tx, id, HouseGameState::Closed);
        auto c = challengeById(tx, id);
        // A challenge the challenger left meanwhile has nothing left to close.
        if (!c || c->state != ChallengeState::Waiting) continue;
        const auto config = checkChallengeConfig(c->config).config;
        // storeHouseResult keeps the score unchecked, so it is tested here against the challenge's
        // own config before it can close anything.
        if (!config || !plausibleAnswerScore(score, *config)) {
            leaveChallenge(tx, now, *c, c->challenged);
            continue;
        }
        if (closeChallenge(tx, now, *c, score)) ++closed;
    }
    return closed;
}

// The conditions match those of claimHouseGame and closeDueHouseGames, so a game under a running
// lease does not count as work.
bool houseGamesDue(Transazione& tx, std::int64_t now) {
    return tx
        .una(
            "SELECT 1 FROM house_games WHERE state = 0 OR (state = 2 AND due_at <= ?) OR "
            "(state = 1 AND COALESCE(claimed_until, 0) < ?) LIMIT 1",
            {now, now})
        .has_value();
}

}  // namespace tizzo::server
