/*
 * Takes a player out of a waiting challenge. Expiry, lookup, state check and the change itself
 * share one write transaction, so the state tested is the state changed.
 */
#include "domain/account.h"
#include "domain/challenge/challenge_id.h"
#include "domain/challenge/challenges.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// Either player leaves a waiting challenge, by the handle his own list showed him. Leaving
// again what he already left answers "True" again.
Risposta leavesfida(const Richiesta& r, Servizi& s) {
    const auto handle = challengeHandle(r.parametri.get("idsfida"));
    const auto player = idAccount(r.parametri.get("iduser"));
    if (!handle || !player) throw Rifiuto("parameters");
    s.db.scrivi([&](Transazione& tx) {
        const std::int64_t now = s.orologio.adesso(tx);
        // Expiry goes first, so a challenge whose time has run out is no longer seen as waiting
        // below.
        expireChallenges(tx, now);
        auto c = challengeOfPlayer(tx, *handle, *player);
        if (!c) throw Rifiuto("not his");
        const bool mine = *player == c->challenger;
        const auto leftByHim =
            mine ? ChallengeState::LeftByChallenger : ChallengeState::LeftByChallenged;
        // This comes before the waiting test, which would refuse the repeat. Only his own leaving
        // counts: a challenger who leaves after the challenged player did is refused.
        if (c->state == leftByHim) return;
        if (c->state != ChallengeState::Waiting || !leaveChallenge(tx, now, *c, *player))
            throw Rifiuto("not waiting");
    });
    ElementoXml x("risposta");
    x.campo("esito", "True");
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_leavesfida.aspx",
                              .nome = "leavesfida",
                              .gestore = leavesfida});

}  // namespace
}  // namespace tizzo::server
