#include <atomic>

#include "core/address_limiter.h"
#include "core/log.h"
#include "domain/account.h"
#include "domain/challenge/challenge_id.h"
#include "domain/challenge/challenges.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// A player never meets an unknown handle: his client closes with the handle his own list
// showed him. An address that sent this many unknown handles in the window gets no close
// answered, valid or not, until the window is over.
constexpr int kFailedHandles = 10;
constexpr std::int64_t kFailedHandlesWindow = 600;
AddressLimiter failedHandles(kFailedHandles, kFailedHandlesWindow);

// Refusals are counted, not logged one by one: a guessing client must not fill the log.
void refused(const char* why, std::atomic<long>& n) {
    const long k = ++n;
    if (k <= 10 || (k & (k - 1)) == 0)
        logRiga(std::string("closesfida refused: ") + why + " (" + std::to_string(k) + " so far)");
}
std::atomic<long> unknownHandles{0}, limitedCloses{0}, implausibleScores{0};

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
        if (failedHandles.blocked(r.indirizzo, now)) {
            refused("too many unknown handles from one address", limitedCloses);
            throw Rifiuto("limited");
        }
        expireChallenges(tx, now);
        auto c = handle ? challengeByAnswerId(tx, *handle) : std::nullopt;
        if (!c) {
            failedHandles.count(r.indirizzo, now);
            refused("unknown challenge", unknownHandles);
            throw Rifiuto("unknown");
        }
        std::int64_t shown2 = c->score2.value_or(*score2);
        if (c->state == ChallengeState::Waiting) {
            const auto config = checkChallengeConfig(c->config).config;
            if (!config || !plausibleAnswerScore(*score2, *config)) {
                refused("implausible score", implausibleScores);
                throw Rifiuto("score");
            }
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
                              .gestore = closesfida});

}  // namespace
}  // namespace tizzo::server
