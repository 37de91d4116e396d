/*
 * Carries a challenge from its making, through an answer, a departure or expiry, to the challenge
 * board. The endings here go through finish, which moves a waiting row to an ended state and
 * updates both players' totals in the same transaction; its callers push a notice only when it
 * reports success. Making a challenge relies on the rule checks having accepted text and score,
 * and on handles being unique across both handle columns. The lists read the challenge rows
 * themselves, while the board reads running totals kept per account.
 */
#include "domain/challenge/challenges.h"

#include <stdexcept>

#include "core/log.h"
#include "core/orologio.h"
#include "domain/account.h"
#include "domain/challenge/challenge_id.h"
#include "domain/challenge/house_games.h"
#include "domain/push.h"
#include "domain/push_texts.h"

namespace tizzo::server {

namespace {

// rowOf reads these columns by position, so a column added or moved here has to change there too.
// The trailing space lets callers append their WHERE clause directly.
constexpr const char* kColumns =
    "SELECT id, answer_id, challenger, challenged, score1, score2, config, level, duration, "
    "state, created_at, ended_at FROM challenges ";

ChallengeRow rowOf(const Riga& r) {
    ChallengeRow c;
    c.id = r.intero(0);
    c.answerId = r.intero(1);
    c.challenger = r.intero(2);
    c.challenged = r.intero(3);
    c.score1 = r.intero(4);
    // A null score2 or ended_at stays an empty optional, which keeps "no answer yet" apart from an
    // answer of 0 points.
    if (!r.nullo(5)) c.score2 = r.intero(5);
    c.config = r.testo(6);
    c.level = static_cast<int>(r.intero(7));
    c.duration = static_cast<int>(r.intero(8));
    c.state = static_cast<ChallengeState>(r.intero(9));
    c.createdAt = r.intero(10);
    if (!r.nullo(11)) c.endedAt = r.intero(11);
    return c;
}

std::vector<ChallengeRow> rowsOf(const std::vector<Riga>& rows) {
    std::vector<ChallengeRow> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(rowOf(r));
    return out;
}

std::string nickOf(Transazione& tx, std::int64_t id) {
    auto r = tx.una("SELECT nick FROM accounts WHERE id = ?", {id});
    return r ? r->testo(0) : std::string();
}

// Looks in both columns because challengeOfPlayer matches one handle against either of them; a
// value used once as id and once as answer_id could be ambiguous there.
bool handleTaken(Transazione& tx, std::int64_t h) {
    return tx.una("SELECT 1 FROM challenges WHERE id = ? OR answer_id = ?", {h, h}).has_value();
}

std::int64_t freshHandle(Transazione& tx) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::int64_t h = newChallengeId();
        if (!handleTaken(tx, h)) return h;
    }
    // Sixteen collisions in a row among random 64-bit values point to something other than bad
    // luck, so it throws rather than loop on.
    throw std::runtime_error("no free challenge id");
}

// One side's finished challenge on the board. The points' time moves only when points are
// won, so equal points keep who reached them first ahead.
void addToBoard(Transazione& tx, std::int64_t player, const SideResult& r, std::int64_t now) {
    const std::int64_t seq = prossimoNumero(tx, "challenge_seq");
    // One upsert covers a first game and later ones. A player with 2 played, 1 won, 1 lost and 4
    // points who then leaves a challenge goes to 3 played, 2 lost and still 4 points, with
    // reached_at and seq untouched. A first row takes the given time and seq even when it earns 0
    // points.
    tx.esegui(
        "INSERT INTO challenge_stats (account_id, played, won, lost, points, reached_at, seq) "
        "VALUES (?, 1, ?, ?, ?, ?, ?) ON CONFLICT(account_id) DO UPDATE SET "
        "played = challenge_stats.played + 1, won = challenge_stats.won + excluded.won, "
        "lost = challenge_stats.lost + excluded.lost, "
        "points = challenge_stats.points + excluded.points, reached_at = CASE WHEN "
        "excluded.points > 0 THEN excluded.reached_at ELSE challenge_stats.reached_at END, "
        "seq = CASE WHEN excluded.points > 0 THEN excluded.seq ELSE challenge_stats.seq END",
        {player, std::int64_t{r.won ? 1 : 0}, std::int64_t{r.won ? 0 : 1}, std::int64_t{r.points},
         now, seq});
}

// Ends a waiting challenge; false when it had already ended (a concurrent answer or leave).
bool finish(Transazione& tx, std::int64_t now, const ChallengeRow& c, ChallengeState state,
            std::optional<std::int64_t> score2, std::int64_t endedAt) {
    const std::int64_t seq = prossimoNumero(tx, "challenge_seq");
    // The state = 0 condition settles races: c may have been read before another request ended the
    // challenge, and then no row changes, the board is left alone and the caller gets false. This
    // keeps a challenge from being counted twice.
    tx.esegui(
        "UPDATE challenges SET state = ?, score2 = ?, ended_at = ?, ended_seq = ? WHERE id = ? AND "
        "state = 0",
        {static_cast<std::int64_t>(state), score2 ? Valore(*score2) : Valore(), endedAt, seq,
         c.id});
    if (tx.modificate() != 1) return false;
    const Ending ending = endingOf(state);
    // The 0 standing in for a missing score is never compared, since resultFor looks at scores
    // only for a challenge played to the end.
    const std::int64_t s2 = score2.value_or(0);
    addToBoard(tx, c.challenger, resultFor(Side::Challenger, ending, c.score1, s2), now);
    addToBoard(tx, c.challenged, resultFor(Side::Challenged, ending, c.score1, s2), now);
    return true;
}

}  // namespace

Ending endingOf(ChallengeState s) {
    switch (s) {
        case ChallengeState::LeftByChallenger:
            return Ending::LeftByChallenger;
        case ChallengeState::LeftByChallenged:
            return Ending::LeftByChallenged;
        // Waiting falls in here as well, so the result means something only for a challenge that
        // has ended.
        default:
            return Ending::Played;
    }
}

PlayerAlias aliasMap(Transazione& tx) {
    auto r = tx.una("SELECT value FROM secrets WHERE name = 'alias_key'");
    const std::string hex = r ? r->testo(0) : std::string();
    PlayerAlias::Key key{};
    // Each key byte takes two hex digits, "0a1f" giving 10 and 31. A missing row leaves hex empty
    // and fails this same length test.
    if (hex.size() != key.size() * 2) throw std::runtime_error("alias key missing");
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<unsigned char>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return PlayerAlias(key);
}

void expireChallenges(Transazione& tx, std::int64_t now) {
    // Runs before the select below, so a challenge that gets its answer here is no longer waiting
    // and is not expired as unanswered.
    closeDueHouseGames(tx, now);
    // Takes the oldest 200 at most, which bounds the work of one request; the remainder stays in
    // state 0 and is picked up by later calls.
    const auto due = rowsOf(tx.esegui(std::string(kColumns) + "WHERE state = 0 AND created_at <= ? "
                                                              "ORDER BY created_at LIMIT 200",
                                      {now - kChallengeAnswerSeconds}));
    for (const auto& c : due) {
        // The recorded end is the deadline, not the moment of the sweep: a challenge created at
        // 1000 ends at 605800 however late this runs.
        if (!finish(tx, now, c, ChallengeState::LeftByChallenged, std::nullopt,
                    c.createdAt + kChallengeAnswerSeconds))
            continue;
        pushTo(tx, c.challenger, "3", pushTextChallengeExpired(nickOf(tx, c.challenged)));
    }
}

void expireChallengesDue(Storage& db, const Orologio& clock) {
    bool due = false;
    db.leggi([&](Transazione& tx) {
        const std::int64_t now = clock.adesso(tx);
        due = tx.una("SELECT 1 FROM challenges WHERE state = 0 AND created_at <= ? LIMIT 1",
                     {now - kChallengeAnswerSeconds})
                  .has_value() ||
              tx.una("SELECT 1 FROM house_games WHERE state = 2 AND due_at <= ? LIMIT 1", {now})
                  .has_value();
    });
    // The clock and the due rows are read afresh inside the write transaction, so work another
    // request finished in between is simply not found again.
    if (due) db.scrivi([&](Transazione& tx) { expireChallenges(tx, clock.adesso(tx)); });
}

MakeResult makeChallenge(Transazione& tx, std::int64_t now, std::int64_t challenger,
                         std::int64_t challenged, std::int64_t score1, const std::string& config,
                         std::int64_t houseDailyCap) {
    const ConfigCheck check = checkChallengeConfig(config);
    if (!check.config) return {MakeOutcome::Refused, "configuration: " + check.reason};
    if (!plausibleChallengerScore(score1, *check.config))
        return {MakeOutcome::Refused, "score beyond the orders played"};
    // Compared before the house limit, so a resend of a challenge that used up the day's last
    // place is reported as Repeat and not as Refused. The state is not looked at: a match that has
    // already ended still counts as a repeat within the 24 hours.
    if (tx.una("SELECT 1 FROM challenges WHERE challenger = ? AND challenged = ? AND score1 = ? "
               "AND config = ? AND created_at > ?",
               {challenger, challenged, score1, config, now - 24 * 3600}))
        return {MakeOutcome::Repeat, ""};
    const auto house = housePlayer(tx, challenged);
    // The limit is the number allowed: with a cap of 3, a count of 2 passes and a count of 3 is
    // refused.
    if (house && houseGamesToday(tx, challenger, now) >= houseDailyCap)
        return {MakeOutcome::Refused, "daily challenges to the house used up"};
    const std::int64_t id = freshHandle(tx);
    // The first handle is not stored yet, so freshHandle cannot see it as taken; the loop after
    // this compares the two directly.
    std::int64_t answerId = freshHandle(tx);
    while (answerId == id) answerId = freshHandle(tx);
    // Level and duration are copied from the parsed text, so they agree with the config stored
    // beside them. State 0 is Waiting.
    tx.esegui(
        "INSERT INTO challenges (id, answer_id, challenger, challenged, score1, config, level, "
        "duration, state, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
        {id, answerId, challenger, challenged, score1, config, std::int64_t{check.config->livello},
         std::int64_t{check.config->tempo}, now});
    pushTo(tx, challenged, "1", pushTextChallengeMade(nickOf(tx, challenger)));
    // Queued after the insert, so the challenge row already exists under the id handed over.
    if (house) queueHouseGame(tx, now, id, *house, challenger);
    return {MakeOutcome::Made, ""};
}

std::optional<ChallengeRow> challengeByAnswerId(Transazione& tx, std::int64_t answerId) {
    auto r = tx.una(std::string(kColumns) + "WHERE answer_id = ?", {answerId});
    if (!r) return std::nullopt;
    return rowOf(*r);
}

std::optional<ChallengeRow> challengeOfPlayer(Transazione& tx, std::int64_t handle,
                                              std::int64_t player) {
    // Each handle is tied to its own role: the challenger is matched only through id and the
    // challenged player only through answer_id, so holding the opponent's handle finds nothing.
    auto r = tx.una(std::string(kColumns) +
                        "WHERE (id = ? AND challenger = ?) OR (answer_id = ? AND challenged = ?)",
                    {handle, player, handle, player});
    if (!r) return std::nullopt;
    return rowOf(*r);
}

bool closeChallenge(Transazione& tx, std::int64_t now, const ChallengeRow& c, std::int64_t score2) {
    // The notice depends on finish succeeding, so a second answer to the same challenge neither
    // overwrites the first score nor notifies the challenger again.
    if (!finish(tx, now, c, ChallengeState::Played, score2, now)) return false;
    pushTo(tx, c.challenger, "2", pushTextChallengeAnswered(nickOf(tx, c.challenged)));
    return true;
}

bool leaveChallenge(Transazione& tx, std::int64_t now, const ChallengeRow& c, std::int64_t player) {
    // The player must be one of the two in c, as challengeOfPlayer ensures; any other id would be
    // taken for the challenged side.
    const bool byChallenger = player == c.challenger;
    if (!finish(tx, now, c,
                byChallenger ? ChallengeState::LeftByChallenger : ChallengeState::LeftByChallenged,
                std::nullopt, now))
        return false;
    const std::int64_t other = byChallenger ? c.challenged : c.challenger;
    pushTo(tx, other, "3", pushTextChallengeLeft(nickOf(tx, player)));
    return true;
}

std::vector<ChallengeRow> waitingSent(Transazione& tx, std::int64_t player) {
    // The id settles the order of challenges created in the same second, so the list comes out the
    // same on each read.
    return rowsOf(tx.esegui(std::string(kColumns) +
                                "WHERE challenger = ? AND state = 0 ORDER BY created_at DESC, id "
                                "LIMIT ?",
                            {player, kWaitingListed}));
}

std::vector<ChallengeRow> waitingReceived(Transazione& tx, std::int64_t player) {
    return rowsOf(tx.esegui(std::string(kColumns) +
                                "WHERE challenged = ? AND state = 0 ORDER BY created_at DESC, id "
                                "LIMIT ?",
                            {player, kWaitingListed}));
}

std::vector<ChallengeRow> finishedOf(Transazione& tx, std::int64_t player) {
    // Sorting by ended_seq, the counter value finish draws for each ending, keeps a definite order
    // even among challenges that ended in the same second.
    return rowsOf(
        tx.esegui(std::string(kColumns) +
                      "WHERE id IN (SELECT id FROM challenges WHERE challenger = ? AND state > 0 "
                      "UNION SELECT id FROM challenges WHERE challenged = ? AND state > 0) "
                      "ORDER BY ended_seq DESC LIMIT ?",
                  {player, player, kFinishedListed}));
}

std::vector<std::int64_t> openOpponents(Transazione& tx, std::int64_t player) {
    std::vector<std::int64_t> out;
    // UNION drops duplicates, so an opponent with waiting challenges in both directions is listed
    // once.
    for (const auto& r : tx.esegui("SELECT challenged FROM challenges WHERE challenger = ? AND "
                                   "state = 0 UNION SELECT challenger FROM challenges WHERE "
                                   "challenged = ? AND state = 0",
                                   {player, player}))
        out.push_back(r.intero(0));
    return out;
}

std::vector<ChallengeBoardEntry> challengeBoardTop(Transazione& tx, std::int64_t n) {
    std::vector<ChallengeBoardEntry> out;
    std::int64_t rank = 0;
    // The sort keys must stay in step with the counts in challengeBoardOwn, or a player's own rank
    // would differ from his place in this list. Ranks are plain positions, so tied players get
    // different numbers.
    for (const auto& r : tx.esegui("SELECT s.account_id, a.nick, s.played, s.won, s.lost, s.points "
                                   "FROM challenge_stats s "
                                   "JOIN accounts a ON a.id = s.account_id "
                                   "ORDER BY s.points DESC, s.reached_at, s.seq LIMIT ?",
                                   {n}))
        out.push_back(
            {r.intero(0), r.testo(1), ++rank, r.intero(2), r.intero(3), r.intero(4), r.intero(5)});
    return out;
}

ChallengeBoardEntry challengeBoardOwn(Transazione& tx, std::int64_t player,
                                      const std::string& nick) {
    ChallengeBoardEntry e;
    e.account = player;
    e.nick = nick;
    auto mine = tx.una(
        "SELECT played, won, lost, points, reached_at, seq FROM challenge_stats WHERE account_id = "
        "?",
        {player});
    if (!mine) {
        // With 40 players on the board, one without a row gets rank 41.
        e.rank = tx.una("SELECT COUNT(*) FROM challenge_stats")->intero(0) + 1;
        return e;
    }
    e.played = mine->intero(0);
    e.won = mine->intero(1);
    e.lost = mine->intero(2);
    e.points = mine->intero(3);
    const std::int64_t at = mine->intero(4), seq = mine->intero(5);
    // Two range counts over the board's index: more points, then equal points reached earlier.
    const std::int64_t above =
        tx.una("SELECT COUNT(*) FROM challenge_stats WHERE points > ?", {e.points})->intero(0);
    // Players tied on points are ordered by time and then by seq. With 4 players above and 2 who
    // reached the same points earlier, the rank is 4 + 2 + 1 = 7.
    const std::int64_t tiedBefore =
        tx.una(
              "SELECT COUNT(*) FROM challenge_stats WHERE points = ? AND "
              "(reached_at < ? OR (reached_at = ? AND seq < ?))",
              {e.points, at, at, seq})
            ->intero(0);
    e.rank = above + tiedBefore + 1;
    return e;
}

}  // namespace tizzo::server
