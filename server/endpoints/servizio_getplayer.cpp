#include <algorithm>
#include <random>
#include <set>

#include "challenge/challenges.h"
#include "domain/account.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

constexpr std::int64_t kIdTop = 9'007'199'254'740'991LL;
constexpr std::int64_t kWindow = 64;

// A random opponent for a new challenge: never the player himself nor anyone already in a
// waiting challenge with him; players who can get the push (a device token) first, then
// anyone. A window of ids from a random point (wrapping round) keeps it one index range
// read however many accounts there are.
std::optional<std::int64_t> pick(Transazione& tx, const char* fromPoint, const char* fromStart,
                                 std::int64_t point, const std::set<std::int64_t>& excluded) {
    for (const char* sql : {fromPoint, fromStart}) {
        std::vector<std::int64_t> found;
        for (const auto& row : tx.esegui(sql, {point, kWindow}))
            if (!excluded.count(row.intero(0))) found.push_back(row.intero(0));
        if (!found.empty()) {
            static thread_local std::mt19937_64 random{std::random_device{}()};
            return found[random() % found.size()];
        }
    }
    return std::nullopt;
}

Risposta getplayer(const Richiesta& r, Servizi& s) {
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!player) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    expireChallengesDue(s.db, s.orologio);
    s.db.leggi([&](Transazione& tx) {
        if (!leggiAccount(tx, *player)) throw Rifiuto("no account");
        const auto open = openOpponents(tx, *player);
        std::set<std::int64_t> excluded(open.begin(), open.end());
        excluded.insert(*player);
        static thread_local std::mt19937_64 random{std::random_device{}()};
        const std::int64_t point = static_cast<std::int64_t>(random() % kIdTop) + 1;
        auto chosen = pick(tx,
                           "SELECT DISTINCT account_id FROM device_tokens WHERE account_id >= ? "
                           "ORDER BY account_id LIMIT ?",
                           "SELECT DISTINCT account_id FROM device_tokens WHERE account_id < ? "
                           "ORDER BY account_id LIMIT ?",
                           point, excluded);
        if (!chosen)
            chosen =
                pick(tx, "SELECT id FROM accounts WHERE id >= ? ORDER BY id LIMIT ?",
                     "SELECT id FROM accounts WHERE id < ? ORDER BY id LIMIT ?", point, excluded);
        if (!chosen) throw Rifiuto("nobody fits");
        const auto opponent = leggiAccount(tx, *chosen);
        x.campo("esito", "True");
        x.campo("idutente", aliasMap(tx).aliasFor(*player, *chosen));
        x.campo("nick", opponent->nick);
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getplayer.aspx",
                              .nome = "getplayer",
                              .gestore = getplayer});

}  // namespace
}  // namespace tizzo::server
