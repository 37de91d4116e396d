/*
 * Lists a player's finished challenges after expiring the due ones, with both sides shown as this
 * player sees them. A set of opponents, filled first from the open challenges and then by the loop
 * itself, decides which entries offer a rematch.
 */
#include <set>

#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// Finished challenges, newest first. The rematch flag stands on the newest finished
// challenge with each opponent, and only while no challenge waits between the two.
Risposta getsfidecomplete(const Richiesta& r, Servizi& s) {
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!player) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    expireChallengesDue(s.db, s.orologio);
    s.db.leggi([&](Transazione& tx) {
        if (!leggiAccount(tx, *player)) throw Rifiuto("no account");
        const auto alias = aliasMap(tx);
        const auto open = openOpponents(tx, *player);
        // Opponents with an open challenge count as already flagged, so none of their finished
        // challenges gets "True".
        std::set<std::int64_t> flagged(open.begin(), open.end());
        x.campo("esito", "True");
        auto& list = x.figlio("concluse");
        for (const auto& c : finishedOf(tx, *player)) {
            const bool mine = c.challenger == *player;
            const std::int64_t other = mine ? c.challenged : c.challenger;
            const auto a1 = leggiAccount(tx, c.challenger);
            const auto a2 = leggiAccount(tx, c.challenged);
            auto& rec = list.figlio("sfida");
            rec.campo("id1", alias.aliasFor(*player, c.challenger));
            rec.campo("id2", alias.aliasFor(*player, c.challenged));
            rec.campo("nick1", a1 ? a1->nick : "");
            rec.campo("nick2", a2 ? a2->nick : "");
            rec.campo("score1", c.score1);
            // A challenge that ended without an answer has no second score and shows 0.
            rec.campo("score2", c.score2.value_or(0));
            rec.campo("livello", c.level);
            // Without a stored end time, the creation time stands in.
            rec.campo("fine", c.endedAt.value_or(c.createdAt));
            rec.campo("abbandono",
                      leaveFlagFor(mine ? Side::Challenger : Side::Challenged, endingOf(c.state)));
            // insert succeeds only the first time an opponent comes up, so the flag relies on the
            // newest-first order. With 5 open and finished opponents 8, 5, 8, the flags are True,
            // False, False.
            rec.campo("rivincita", flagged.insert(other).second ? "True" : "False");
        }
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getsfidecomplete.aspx",
                              .nome = "getsfidecomplete",
                              .gestore = getsfidecomplete});

}  // namespace
}  // namespace tizzo::server
