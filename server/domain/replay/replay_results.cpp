/*
 * Stores the outcome of each replay and later matches it with the score a player reports. Each
 * claim function looks for the newest verified row of its kind with the same account and score,
 * then marks it through claim(). A false return means no row matched and nothing was written. The
 * search and the mark share the caller's transaction.
 */
#include "domain/replay/replay_results.h"

#include <openssl/rand.h>

namespace tizzo::server {

namespace {
constexpr std::int64_t kKeptSeconds = 30LL * 24 * 3600;

// An absent value is bound as SQL NULL, so it stays distinct from a real 0.
Valore optional(const std::optional<std::int64_t>& v) {
    return v ? Valore(*v) : Valore(std::monostate{});
}

// Random row ids need no sequence, which both engines would spell differently.
std::int64_t newId(Transazione& tx) {
    for (;;) {
        std::uint64_t v = 0;
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
            throw ErroreStorage("no random bytes for a row id");
        // Dropping one bit keeps the id from being negative. Zero and ids already in the table are
        // drawn again.
        const auto id = static_cast<std::int64_t>(v >> 1);
        if (id != 0 && !tx.una("SELECT 1 FROM replays WHERE id = ?", {id})) return id;
    }
}

// COALESCE keeps the row's challenge_id when the caller names no challenge.
void claim(Transazione& tx, std::int64_t id, std::int64_t score, std::int64_t now,
           std::optional<std::int64_t> challengeId = std::nullopt) {
    tx.esegui(
        "UPDATE replays SET claimed = ?, claimed_at = ?, challenge_id = COALESCE(?, "
        "challenge_id) WHERE id = ?",
        {score, now, optional(challengeId), id});
}
}  // namespace

void storeReplayResult(Transazione& tx, const ReplayResult& r) {
    // The cutoff follows the new result's own time, and a row exactly 30 days old stays.
    tx.esegui("DELETE FROM replays WHERE at < ?", {r.at - kKeptSeconds});
    tx.esegui(
        "INSERT INTO replays (id, account_id, kind, log_sha, seed, challenge_sha, replayed, "
        "challenge_text, verdict, reason, cpu_ms, at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {newId(tx), r.account, std::string(replayKindName(r.kind)), r.logSha, optional(r.seed),
         r.challengeSha, optional(r.replayed), r.challengeText,
         std::string(r.verified ? "verified" : "refused"), r.reason, r.cpuMs, r.at});
}

bool claimClassicReplay(Transazione& tx, std::int64_t account, std::int64_t score, std::int64_t now,
                        std::int64_t seedExpirySeconds) {
    // The join ties the replay to a seed issued to the same account, so a row with a NULL seed
    // never matches. A seed whose age equals the expiry is already too old.
    auto r = tx.una(
        "SELECT r.id, r.seed FROM replays r JOIN replay_seeds s ON s.seed = r.seed AND "
        "s.account_id = r.account_id WHERE r.account_id = ? AND r.kind = 'classic' AND "
        "r.verdict = 'verified' AND r.claimed IS NULL AND r.replayed = ? AND s.used_at IS NULL "
        "AND s.issued_at > ? ORDER BY r.at DESC, r.id DESC LIMIT 1",
        {account, score, now - seedExpirySeconds});
    if (!r) return false;
    // Using up the seed also rules out other replays of the same seed, even those still unclaimed.
    tx.esegui("UPDATE replay_seeds SET used_at = ? WHERE seed = ?", {now, r->intero(1)});
    claim(tx, r->intero(0), score, now);
    return true;
}

bool claimMadeReplay(Transazione& tx, std::int64_t account, std::int64_t score,
                     const std::string& text, std::int64_t now) {
    // There is no test on `claimed` here, so that a resend can match. Claiming again just writes
    // the same score with a newer time.
    auto r = tx.una(
        "SELECT id FROM replays WHERE account_id = ? AND kind = 'made' AND verdict = 'verified' "
        "AND replayed = ? AND challenge_text = ? ORDER BY at DESC, id DESC LIMIT 1",
        {account, score, text});
    if (!r) return false;
    claim(tx, r->intero(0), score, now);
    return true;
}

bool claimClosedReplay(Transazione& tx, std::int64_t account, std::int64_t score,
                       const std::string& challengeSha, std::int64_t challengeId,
                       std::int64_t now) {
    // Requiring `claimed` to be NULL lets one replay close one challenge only; a second call needs
    // another replay.
    auto r = tx.una(
        "SELECT id FROM replays WHERE account_id = ? AND kind = 'closed' AND verdict = "
        "'verified' AND claimed IS NULL AND replayed = ? AND challenge_sha = ? ORDER BY at "
        "DESC, id DESC LIMIT 1",
        {account, score, challengeSha});
    if (!r) return false;
    claim(tx, r->intero(0), score, now, challengeId);
    return true;
}

std::vector<ReplayListed> recentReplays(Transazione& tx, std::int64_t limit) {
    std::vector<ReplayListed> out;
    for (const auto& row :
         tx.esegui("SELECT account_id, kind, claimed, replayed, verdict, reason, cpu_ms, at FROM "
                   "replays ORDER BY at DESC, id DESC LIMIT ?",
                   {limit})) {
        ReplayListed l;
        l.account = row.intero(0);
        l.kind = row.testo(1);
        // NULL columns leave the optional empty, so an unclaimed replay does not look like a score
        // of 0.
        if (!row.nullo(2)) l.claimed = row.intero(2);
        if (!row.nullo(3)) l.replayed = row.intero(3);
        l.verdict = row.testo(4);
        l.reason = row.testo(5);
        l.cpuMs = row.intero(6);
        l.at = row.intero(7);
        out.push_back(std::move(l));
    }
    return out;
}

}  // namespace tizzo::server
