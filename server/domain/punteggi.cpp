#include "domain/punteggi.h"

#include <openssl/crypto.h>

#include <atomic>
#include <vector>

#include "core/log.h"
#include "domain/account.h"
#include "domain/classifiche.h"
#include "domain/concorsi.h"
#include "feed/change_log.h"
#include "rules/firma_punteggio.h"
#include "rules/ordini.h"

namespace tizzo::server {

bool firmaUguale(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

int livelloDopo(int livello, std::int64_t punteggio, bool duplicato) {
    if (duplicato || livello >= kLivelloMassimo || livello < 1) return livello;
    int obiettivo = tizzo::setLivelli(livello, false).clientiObiettivo;
    return punteggio >= 70LL * obiettivo + 25 ? livello + 1 : livello;
}

EsitoInvio registraInvio(Transazione& tx, std::int64_t adesso, const Invio& invio) {
    EsitoInvio out;
    const std::int64_t id = invio.account, punti = invio.punteggio;
    auto a = leggiAccount(tx, id);
    if (!a) {
        out.esito = EsitoPunteggio::kSconosciuto;
        return out;
    }
    auto inizio = adesso - kFinestraSecondi;
    auto recenti = tx.una(
        "SELECT COUNT(*), SUM(score = ?) FROM score_submissions WHERE account_id = ? AND at > ?",
        {punti, id, inizio});
    if (recenti && recenti->intero(0) >= kInviiPerFinestra) {
        out.esito = EsitoPunteggio::kTroppi;
        return out;
    }
    bool duplicato = recenti && recenti->intero(1) > 0;
    tx.esegui("DELETE FROM score_submissions WHERE account_id = ? AND at <= ?", {id, inizio});
    tx.esegui("INSERT INTO score_submissions (account_id, score, at) VALUES (?, ?, ?)",
              {id, punti, adesso});
    std::int64_t seq = tx.ultimoId();
    std::vector<std::int64_t> tabelle{0};
    if (invio.concorso > 0) {
        auto c = concorsoInCorso(tx, adesso);
        if (c && c->numero == invio.concorso) tabelle.push_back(invio.concorso);
    }
    for (auto contest : tabelle) {
        auto b = tx.una("SELECT score FROM best_scores WHERE account_id = ? AND contest = ?",
                        {id, contest});
        if (b && b->intero(0) >= punti) continue;
        tx.esegui(
            "INSERT INTO best_scores (account_id, contest, score, reached_at, seq) VALUES (?, "
            "?, ?, ?, ?) "
            "ON CONFLICT(account_id, contest) DO UPDATE SET score = excluded.score, "
            "reached_at = excluded.reached_at, seq = excluded.seq",
            {id, contest, punti, adesso, seq});
        out.nuoviMigliori.push_back({contest, {id, punti, adesso, seq}});
        // Every instance's boards learn it from the change feed.
        Cambio c;
        c.account = id;
        c.concorso = contest;
        c.punteggio = punti;
        c.quando = adesso;
        c.sequenza = seq;
        c.casa = a->casa;
        c.nick = a->nick;
        scriviCambio(tx, c);
    }
    out.livello = livelloDopo(a->livello, punti, duplicato);
    if (out.livello != a->livello)
        tx.esegui("UPDATE accounts SET level = ? WHERE id = ?",
                  {static_cast<std::int64_t>(out.livello), id});
    return out;
}

EsitoPunteggio registraPunteggio(Servizi& s, const Invio& invio, int& livello) {
    if (s.config.suffissoPunteggio.empty() ||
        !firmaUguale(invio.firma, firmaPunteggio(invio.punteggio, s.config.suffissoPunteggio)))
        return EsitoPunteggio::kFirma;
    EsitoInvio esito;
    s.db.scrivi([&](Transazione& tx) { esito = registraInvio(tx, s.orologio.adesso(tx), invio); });
    if (esito.esito != EsitoPunteggio::kAccettato) return esito.esito;
    for (const auto& [contest, voce] : esito.nuoviMigliori)
        dopoIlCommit(
            s, [&c = s.classifiche, contest = contest, voce = voce] { c.aggiorna(contest, voce); });
    livello = esito.livello;
    return esito.esito;
}

void logRifiuto(EsitoPunteggio e) {
    static std::atomic<long> firma{0}, limiti{0}, troppi{0}, sconosciuti{0};
    switch (e) {
        case EsitoPunteggio::kFirma:
            logRiga("score refused: bad key (" + std::to_string(++firma) + " so far)");
            break;
        case EsitoPunteggio::kFuoriLimiti:
            logRiga("score refused: out of bounds (" + std::to_string(++limiti) + " so far)");
            break;
        case EsitoPunteggio::kTroppi:
            logRiga("score refused: rate limit (" + std::to_string(++troppi) + " so far)");
            break;
        case EsitoPunteggio::kSconosciuto:
            logRiga("score refused: unknown player or malformed (" + std::to_string(++sconosciuti) +
                    " so far)");
            break;
        case EsitoPunteggio::kAccettato:
            break;
    }
}

}  // namespace tizzo::server
