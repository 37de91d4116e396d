#include "core/contatori.h"
#include "core/limiti_richieste.h"
#include "domain/account.h"
#include "domain/challenge/challenge_id.h"
#include "domain/challenge/challenges.h"
#include "domain/replay/replay_results.h"
#include "endpoints/common/replay_check.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The challenged player's score closes the challenge. The request names no player: the
// challenge's answer handle, which only the challenged player was shown, stands for him.
// A repeat (a resend after a lost answer) answers what is stored, and so does a close of a
// challenge that ended meanwhile, so the player always sees a result naming him.
Risposta closesfida(const Richiesta& r, Servizi& s) {
    const auto handle = challengeHandle(r.parametri.get("idsfida"));
    const auto score2 = intero(r.parametri.get("score2"), 0, 1'000'000'000);
    if (!score2) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    s.db.scrivi([&](Transazione& tx) {
        const std::int64_t now = s.orologio.adesso(tx);
        // Only unknown handles spend the address's `closesfida` bucket, and while it is empty
        // no close is answered, valid or not, so a guesser learns nothing from a hit. Every
        // refusal is counted, none logged by itself nor with its handle.
        if (s.limiti.esaurito("closesfida", r.indirizzo, now)) throw OltreIlLimite();
        expireChallenges(tx, now);
        auto c = handle ? challengeByAnswerId(tx, *handle) : std::nullopt;
        if (!c) {
            s.limiti.consenti("closesfida", r.indirizzo, now);
            s.contatori.conta("closesfida unknown handle");
            throw Rifiuto("unknown");
        }
        std::int64_t shown2 = c->score2.value_or(*score2);
        if (c->state == ChallengeState::Waiting) {
            const auto config = checkChallengeConfig(c->config).config;
            if (!config || !plausibleAnswerScore(*score2, *config)) {
                s.contatori.conta("closesfida implausible score");
                throw Rifiuto("score");
            }
            // The challenged player's game on the stored text, replayed, gave this score.
            if (s.config.replay.policy != ReplaySettings::Policy::Off &&
                !replayPolicyAccepts(s,
                                     claimClosedReplay(tx, c->challenged, *score2,
                                                       sha256Hex(c->config), c->id, now),
                                     "closesfida"))
                throw Rifiuto("no verified replay");
            if (closeChallenge(tx, now, *c, *score2)) shown2 = *score2;
        }
        const auto alias = aliasMap(tx);
        const auto a1 = leggiAccount(tx, c->challenger);
        const auto a2 = leggiAccount(tx, c->challenged);
        x.campo("esito", "True");
        x.campo("id1", alias.aliasFor(c->challenged, c->challenger));
        // The closer's own id: he alone was shown the handle, and his client finds its side
        // by comparing it with his id.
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
                              .gestore = closesfida,
                              .attesa = waitForReplayOf("idsfida", true)});

}  // namespace
}  // namespace tizzo::server
