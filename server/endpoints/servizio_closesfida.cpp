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
    // Filled by the transaction, which may run again; the rate bucket, the counters and the
    // answer only once it has committed.
    enum class Esito { Chiuso, Esaurito, Sconosciuto, Implausibile, NonVerificato };
    Esito esito = Esito::Chiuso;
    std::int64_t adesso = 0;
    struct Vista {
        std::string id1, id2, nick1, nick2;
        std::int64_t score1 = 0, score2 = 0;
    } vista;
    s.db.scrivi([&](Transazione& tx) {
        adesso = s.orologio.adesso(tx);
        // Only unknown handles spend the address's `closesfida` bucket, and while it is empty
        // no close is answered, valid or not, so a guesser learns nothing from a hit. Every
        // refusal is counted, none logged by itself nor with its handle.
        esito = Esito::Chiuso;
        if (s.limiti.esaurito("closesfida", r.indirizzo, adesso)) {
            esito = Esito::Esaurito;
            return;
        }
        expireChallenges(tx, adesso);
        auto c = handle ? challengeByAnswerId(tx, *handle) : std::nullopt;
        if (!c) {
            esito = Esito::Sconosciuto;
            return;
        }
        std::int64_t shown2 = c->score2.value_or(*score2);
        if (c->state == ChallengeState::Waiting) {
            const auto config = checkChallengeConfig(c->config).config;
            if (!config || !plausibleAnswerScore(*score2, *config)) {
                esito = Esito::Implausibile;
                return;
            }
            // The challenged player's game on the stored text, replayed, gave this score.
            if (s.config.replay.policy != ReplaySettings::Policy::Off &&
                !claimClosedReplay(tx, c->challenged, *score2, sha256Hex(c->config), c->id,
                                   adesso) &&
                s.config.replay.policy == ReplaySettings::Policy::Require) {
                esito = Esito::NonVerificato;
                return;
            }
            if (closeChallenge(tx, adesso, *c, *score2)) shown2 = *score2;
        }
        const auto alias = aliasMap(tx);
        const auto a1 = leggiAccount(tx, c->challenger);
        const auto a2 = leggiAccount(tx, c->challenged);
        // The closer's own id: he alone was shown the handle, and his client finds its side
        // by comparing it with his id.
        vista = {alias.aliasFor(c->challenged, c->challenger),
                 std::to_string(c->challenged),
                 a1 ? a1->nick : "",
                 a2 ? a2->nick : "",
                 c->score1,
                 shown2};
    });
    switch (esito) {
        case Esito::Esaurito:
            throw OltreIlLimite();
        case Esito::Sconosciuto:
            s.limiti.consenti("closesfida", r.indirizzo, adesso);
            s.contatori.conta("closesfida unknown handle");
            throw Rifiuto("unknown");
        case Esito::Implausibile:
            s.contatori.conta("closesfida implausible score");
            throw Rifiuto("score");
        case Esito::NonVerificato:
            replayPolicyAccepts(s, false, "closesfida");
            throw Rifiuto("no verified replay");
        case Esito::Chiuso:
            break;
    }
    ElementoXml x("risposta");
    x.campo("esito", "True");
    x.campo("id1", vista.id1);
    x.campo("id2", vista.id2);
    x.campo("nick1", vista.nick1);
    x.campo("nick2", vista.nick2);
    x.campo("score1", vista.score1);
    x.campo("score2", vista.score2);
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_closesfida.aspx",
                              .nome = "closesfida",
                              .gestore = closesfida,
                              .attesa = waitForReplayOf("idsfida", true)});

}  // namespace
}  // namespace tizzo::server
