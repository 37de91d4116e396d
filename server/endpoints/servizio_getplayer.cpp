/*
 * Proposes an opponent to a signed-in player: due challenges are expired first, then one read
 * transaction checks the account, picks the opponent and writes his alias and nickname. The alias
 * is what makesfida later takes as `iduser2`.
 */
#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "domain/challenge/opponents.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// A random opponent for a new challenge, under the alias this player sees him by.
Risposta getplayer(const Richiesta& r, Servizi& s) {
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!player) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    expireChallengesDue(s.db, s.orologio);
    s.db.leggi([&](Transazione& tx) {
        if (!leggiAccount(tx, *player)) throw Rifiuto("no account");
        const auto chosen = pickOpponent(tx, *player);
        // No candidate is a refusal, not an empty answer.
        if (!chosen) throw Rifiuto("nobody fits");
        const auto opponent = leggiAccount(tx, *chosen);
        x.campo("esito", "True");
        // The viewer comes first: makesfida resolves the alias with playerFor under the same
        // viewer.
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
