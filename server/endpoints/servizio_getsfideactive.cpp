/*
 * Lists a player's waiting challenges in two groups, sent and received, after the due ones have
 * been expired. One read transaction serves both groups, and a shared helper writes each challenge
 * from the side the player is on.
 */
#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// Field 1 the opponent as this player sees him, 5 the handle this player acts with.
void record(ElementoXml& list, const ChallengeRow& c, bool sent, const PlayerAlias& alias,
            Transazione& tx) {
    // For a challenge from 7 to 9, `sent` gives me = 7 and other = 9; in 9's received list the two
    // are swapped.
    const std::int64_t me = sent ? c.challenger : c.challenged;
    const std::int64_t other = sent ? c.challenged : c.challenger;
    const auto opponent = leggiAccount(tx, other);
    auto& rec = list.figlio("sfida");
    rec.campo("idutente", alias.aliasFor(me, other));
    rec.campo("nick", opponent ? opponent->nick : "");
    rec.campo("livello", c.level);
    rec.campo("tempo", c.duration);
    // closesfida finds a challenge by its answerId alone, so that handle goes only into the
    // challenged player's list; the challenger gets the plain id.
    rec.campo("idsfida", sent ? c.id : c.answerId);
    rec.campo("config", c.config);
}

Risposta getsfideactive(const Richiesta& r, Servizi& s) {
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!player) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    expireChallengesDue(s.db, s.orologio);
    s.db.leggi([&](Transazione& tx) {
        if (!leggiAccount(tx, *player)) throw Rifiuto("no account");
        const auto alias = aliasMap(tx);
        x.campo("esito", "True");
        auto& sent = x.figlio("inviate");
        for (const auto& c : waitingSent(tx, *player)) record(sent, c, true, alias, tx);
        auto& received = x.figlio("ricevute");
        for (const auto& c : waitingReceived(tx, *player)) record(received, c, false, alias, tx);
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getsfideactive.aspx",
                              .nome = "getsfideactive",
                              .gestore = getsfideactive});

}  // namespace
}  // namespace tizzo::server
