#include "challenge/challenges.h"
#include "core/contatori.h"
#include "core/limiti_richieste.h"
#include "domain/account.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The challenged player's score closes the challenge. The request names no player: the
// challenge's answer handle, which only the challenged player was shown, stands for him.
// A repeat (a resend after a lost answer) answers what is stored, and so does a close of a
// challenge that ended meanwhile, so the player always sees a result naming him.
Risposta closesfida(const Richiesta& r, Servizi& s) {
    const auto handle = intero(r.parametri.get("idsfida"), 1, 2147483647);
    const auto score2 = intero(r.parametri.get("score2"), 0, 1'000'000'000);
    if (!handle || !score2) throw Rifiuto("parameters");
    // Failed handles spend the address's budget; once it is spent nothing is looked up.
    if (s.limiti.esaurito("closesfida", r.indirizzo)) throw OltreIlLimite();
    ElementoXml x("risposta");
    s.db.scrivi([&](Transazione& tx) {
        const std::int64_t now = s.orologio.adesso(tx);
        expireChallenges(tx, now);
        auto c = challengeByAnswerId(tx, *handle);
        if (!c) {
            s.contatori.conta("closesfida unknown handle");
            s.limiti.consenti("closesfida", r.indirizzo);
            throw Rifiuto("unknown");
        }
        std::int64_t shown2 = c->score2.value_or(*score2);
        if (c->state == ChallengeState::Waiting) {
            const auto config = checkChallengeConfig(c->config).config;
            if (!config || !plausibleAnswerScore(*score2, *config)) {
                s.contatori.conta("closesfida implausible score");
                throw Rifiuto("score");
            }
            if (closeChallenge(tx, now, *c, *score2)) shown2 = *score2;
        }
        const auto alias = aliasMap(tx);
        const auto a1 = leggiAccount(tx, c->challenger);
        const auto a2 = leggiAccount(tx, c->challenged);
        x.campo("esito", "True");
        x.campo("id1", alias.aliasFor(c->challenged, c->challenger));
        x.campo("id2", std::to_string(c->challenged));
        x.campo("nick1", a1 ? a1->nick : "");
        x.campo("nick2", a2 ? a2->nick : "");
        x.campo("score1", c->score1);
        x.campo("score2", shown2);
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_closesfida.aspx",
                              .nome = "closesfida",
                              .gestore = closesfida});

}  // namespace
}  // namespace tizzo::server
