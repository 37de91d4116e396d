/*
 * Picks a random opponent by drawing a point in the id space and reading a short window of ids
 * from it. pickOpponent builds the excluded set and the point once, then pick tries device_tokens
 * and, if that gives nobody, accounts.
 */
#include "domain/challenge/opponents.h"

#include <random>
#include <set>
#include <vector>

#include "domain/challenge/challenges.h"

namespace tizzo::server {

namespace {

constexpr std::int64_t kIdTop = 9'007'199'254'740'991LL;
constexpr std::int64_t kWindow = 64;

std::mt19937_64& random() {
    // One generator per thread, seeded on first use, so calls need no lock.
    static thread_local std::mt19937_64 r{std::random_device{}()};
    return r;
}

std::optional<std::int64_t> pick(Transazione& tx, const char* fromPoint, const char* fromStart,
                                 std::int64_t point, const std::set<std::int64_t>& excluded) {
    // The second query runs only when the first leaves nobody: with ids 5 and 9 and point 20, it
    // finds both.
    for (const char* sql : {fromPoint, fromStart}) {
        std::vector<std::int64_t> found;
        for (const auto& row : tx.esegui(sql, {point, kWindow}))
            if (!excluded.count(row.intero(0))) found.push_back(row.intero(0));
        if (!found.empty()) return found[random()() % found.size()];
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> pickOpponent(Transazione& tx, std::int64_t player) {
    const auto open = openOpponents(tx, player);
    std::set<std::int64_t> excluded(open.begin(), open.end());
    excluded.insert(player);
    // The remainder is 0 to kIdTop - 1, so adding one gives 1 to kIdTop.
    const std::int64_t point = static_cast<std::int64_t>(random()() % kIdTop) + 1;
    auto chosen = pick(tx,
                       "SELECT DISTINCT account_id FROM device_tokens WHERE account_id >= ? "
                       "ORDER BY account_id LIMIT ?",
                       "SELECT DISTINCT account_id FROM device_tokens WHERE account_id < ? "
                       "ORDER BY account_id LIMIT ?",
                       point, excluded);
    if (!chosen)
        chosen = pick(tx, "SELECT id FROM accounts WHERE id >= ? ORDER BY id LIMIT ?",
                      "SELECT id FROM accounts WHERE id < ? ORDER BY id LIMIT ?", point, excluded);
    return chosen;
}

}  // namespace tizzo::server
