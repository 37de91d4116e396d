/*
 * Turns a finished game into a challenge. One write transaction expires old challenges, resolves
 * the opponent's alias, claims the matching replay if the policy asks for it, and creates the
 * challenge. The outcome is carried out of the transaction in a result, and only then logged or
 * answered.
 */
#include "core/log.h"
#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "domain/replay/replay_results.h"
#include "endpoints/common/replay_check.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The challenger's game, sent as a new challenge against the opponent he was shown (an alias
// of his own view, or a Facebook alias).
Risposta makesfida(const Richiesta& r, Servizi& s) {
    const auto challenger = idAccount(r.parametri.get("iduser1"));
    const auto score1 = intero(r.parametri.get("score1"), 0, 1'000'000'000);
    if (!challenger || !score1) throw Rifiuto("parameters");
    // Set on each path through the transaction, which may run again, so the last run's outcome is
    // the one that counts.
    MakeResult result;
    s.db.scrivi([&](Transazione& tx) {
        const std::int64_t now = s.orologio.adesso(tx);
        expireChallenges(tx, now);
        const auto challenged = aliasMap(tx).playerFor(*challenger, r.parametri.get("iduser2"));
        // The order matters: the alias must have resolved before its value is compared or looked
        // up. A player cannot challenge himself, and both accounts must exist.
        if (!challenged || *challenged == *challenger || !leggiAccount(tx, *challenger) ||
            !leggiAccount(tx, *challenged)) {
            result = {MakeOutcome::Refused, "players"};
            return;
        }
        const std::string config = r.parametri.get("config");
        // The challenger's game, replayed, produced this very text and score.
        if (s.config.replay.policy != ReplaySettings::Policy::Off &&
            !replayPolicyAccepts(s, claimMadeReplay(tx, *challenger, *score1, config, now),
                                 "makesfida")) {
            // Refusals return instead of throwing, so the log line and the exception come once,
            // after the transaction. With the policy Off, no replay is claimed at all.
            result = {MakeOutcome::Refused, "no verified replay"};
            return;
        }
        result = makeChallenge(tx, now, *challenger, *challenged, *score1, config,
                               s.config.house.dailyCap);
    });
    if (result.outcome == MakeOutcome::Refused) {
        logRiga("makesfida refused: " + result.reason);
        throw Rifiuto(result.reason);
    }
    ElementoXml x("risposta");
    x.campo("esito", "True");
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_makesfida.aspx",
                              .nome = "makesfida",
                              .gestore = makesfida,
                              .limiti = {{"config", kMaxConfigLength}},
                              .attesa = waitForReplayOf("iduser1")});

}  // namespace
}  // namespace tizzo::server
