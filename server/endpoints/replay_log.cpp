#include "core/contatori.h"
#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "domain/punteggi.h"
#include "domain/replay/replay_header.h"
#include "domain/replay/replay_seeds.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"
#include "replay/replay_pool.h"

namespace tizzo::server {
namespace {

// A refusal before anything is run or stored: counted, never with the id or the key.
[[noreturn]] void refuse(Servizi& s, const std::string& why) {
    s.contatori.conta("replay log refused: " + why);
    throw Rifiuto(why);
}

// The log of the game whose score or challenge call comes next, as the body, signed as a
// score is. Checked here as far as it can be without playing it (the signature, the player,
// a classic game's seed, a closed challenge's text), then queued for a replay; "True" means
// queued, and the verdict is the replay's.
Risposta replayLog(const Richiesta& r, Servizi& s) {
    const auto id = idAccount(r.parametri.get("id"));
    const auto kind = replayKindFrom(r.parametri.get("kind"));
    if (!r.post || !id || !kind || r.corpo.empty()) refuse(s, "malformed");
    const std::string sha = sha256Hex(r.corpo);
    const std::string& suffix = s.config.suffissoPunteggio;
    if (suffix.empty() ||
        !firmaUguale(r.parametri.get("key"), replayLogKey(*id, *kind, sha, suffix)))
        refuse(s, "bad key");
    ReplayPool* pool = s.config.replays.get();
    if (s.config.replay.policy == ReplaySettings::Policy::Off || !pool)
        return rispostaXml(rispostaEsito(true));  // nothing is checked: nothing to run

    const auto header = readReplayHeader(r.corpo);
    if (!header || header->mode != *kind) refuse(s, "not a log of its kind");
    ReplayJob job{.account = *id, .kind = *kind, .log = r.corpo, .logSha = sha};
    std::string why;
    s.db.leggi([&](Transazione& tx) {
        const std::int64_t now = s.orologio.adesso(tx);
        if (!leggiAccount(tx, *id)) {
            why = "unknown player";
            return;
        }
        if (header->seed) {
            if (*header->seed >= (1ULL << 63)) {
                why = "seed not issued";
                return;
            }
            job.seed = static_cast<std::int64_t>(*header->seed);
        }
        if (*kind == ReplayKind::Classic &&
            !replaySeedOutstanding(tx, *id, *job.seed, now, s.config.replay.seedMinutes * 60LL)) {
            why = "seed not issued";
            return;
        }
        if (*kind == ReplayKind::Closed) {
            for (const auto& c : waitingReceived(tx, *id))
                if (sha256Hex(c.config) == header->challengeSha) {
                    job.challengeSha = header->challengeSha;
                    job.challengeText = c.config;
                    job.answerHandle = c.answerId;
                }
            if (job.challengeText.empty()) why = "no such challenge waiting";
        }
    });
    if (!why.empty()) refuse(s, why);
    if (!pool->submit(std::move(job))) refuse(s, "queue full");
    return rispostaXml(rispostaEsito(true));
}

const Endpoint::Registra reg({.percorso = "/rovenza/replay_log.aspx",
                              .nome = "replay_log",
                              .gestore = replayLog,
                              .limiti = {{"key", 64}},
                              .accettaPost = true,
                              .corpoGrezzo = true,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
