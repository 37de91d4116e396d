/*
 * Creates house players, changes their level and lists them with their results. Each is an
 * ordinary account marked `house = 1` plus a row in `house_players`. The level is stored in both
 * tables, so creating and tuning write both, in the caller's transaction.
 */
#include "domain/house_players.h"

#include <openssl/rand.h>

#include <stdexcept>

#include "domain/accounts.h"

namespace tizzo::server {

namespace {

std::int64_t skillSeed() {
    // Four random bytes fill an unsigned value, so the seed returned is 0 to 4294967295, never
    // negative.
    std::uint32_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
        throw std::runtime_error("no random seed");
    return v;
}

}  // namespace

std::vector<std::int64_t> addHousePlayers(Transazione& tx, std::int64_t count,
                                          const std::vector<int>& levels, std::int64_t now) {
    std::vector<std::int64_t> made;
    // Without levels there is nothing to assign, and the modulo below would divide by zero.
    if (levels.empty()) return made;
    const auto base = tx.una("SELECT COUNT(*) FROM accounts WHERE house = 1")->intero(0);
    // Numbering goes on from the house accounts that exist: with 4 of them the first try is 5. `k`
    // moves on at every try, `made` only on success.
    for (std::int64_t k = 1; static_cast<std::int64_t>(made.size()) < count; ++k) {
        const std::string number = std::to_string(base + k);
        DatiAccount d;
        d.mail = "casa" + number + "@demo.invalid";
        d.nick = "Casa Rovenza " + number;
        d.privacy1 = 1;
        std::int64_t id = 0;
        // A number already taken (a player named so by hand) is skipped.
        if (registraAccount(tx, d, now, id) != kOk) continue;
        // Indexed by players made, so a skipped number uses up no level: levels 2, 5, 8 and a
        // count of 5 give 2, 5, 8, 2, 5.
        const int level = levels[made.size() % levels.size()];
        tx.esegui("UPDATE accounts SET house = 1, level = ? WHERE id = ?",
                  {std::int64_t{level}, id});
        tx.esegui("INSERT INTO house_players (account_id, level, skill_seed) VALUES (?, ?, ?)",
                  {id, std::int64_t{level}, skillSeed()});
        made.push_back(id);
    }
    return made;
}

bool tuneHousePlayer(Transazione& tx, std::int64_t account, int level) {
    tx.esegui("UPDATE house_players SET level = ? WHERE account_id = ?",
              {std::int64_t{level}, account});
    // Checked before `accounts` is touched, so an ordinary player's id leaves his level as it was.
    if (tx.modificate() != 1) return false;
    tx.esegui("UPDATE accounts SET level = ? WHERE id = ?", {std::int64_t{level}, account});
    return true;
}

std::vector<HousePlayerRow> listHousePlayers(Transazione& tx) {
    std::vector<HousePlayerRow> out;
    // The LEFT JOIN and COALESCE keep a player without statistics in the list, with zeros. The
    // columns follow the field order of HousePlayerRow.
    for (const auto& r : tx.esegui(
             "SELECT a.id, a.nick, h.level, COALESCE(s.played, 0), COALESCE(s.won, 0), "
             "COALESCE(s.lost, 0), COALESCE(s.points, 0), "
             "(SELECT COUNT(*) FROM house_games g WHERE g.house_id = a.id AND g.state < 3) "
             "FROM house_players h JOIN accounts a ON a.id = h.account_id "
             "LEFT JOIN challenge_stats s ON s.account_id = a.id ORDER BY a.created_at, a.id"))
        out.push_back({r.intero(0), r.testo(1), static_cast<int>(r.intero(2)), r.intero(3),
                       r.intero(4), r.intero(5), r.intero(6), r.intero(7)});
    return out;
}

}  // namespace tizzo::server
