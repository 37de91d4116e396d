#include "domain/punteggi.h"

#include <openssl/crypto.h>

#include <atomic>
#include <vector>

#include "core/log.h"
#include "domain/account.h"
#include "domain/classifiche.h"
#include "domain/concorsi.h"
#include "http/parametri.h"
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

EsitoPunteggio registraPunteggio(Servizi& s, const Invio& invio, int& livello) {
    auto id = idAccount(invio.id);
    auto punti = intero(invio.punteggio, 0, kPunteggioMassimo);
    auto numero = intero(invio.concorso, 0, 1'000'000'000);
    if (!id || !numero) return EsitoPunteggio::kSconosciuto;
    if (!punti) return EsitoPunteggio::kFuoriLimiti;
    // The key covers the canonical text: "0100" or "+100" sign something the game never sends.
    if (s.config.suffissoPunteggio.empty() || invio.punteggio != std::to_string(*punti) ||
        !firmaUguale(invio.firma, firmaPunteggio(*punti, s.config.suffissoPunteggio)))
        return EsitoPunteggio::kFirma;

    s.classifiche.allinea(s.db);
    std::shared_lock scrittore(s.classifiche.scrittori());
    EsitoPunteggio esito = EsitoPunteggio::kAccettato;
    std::vector<std::pair<std::int64_t, IndiceRank::Voce>> nuoviMigliori;
    s.db.scrivi([&](Transazione& tx) {
        nuoviMigliori.clear();
        auto a = leggiAccount(tx, *id);
        if (!a) {
            esito = EsitoPunteggio::kSconosciuto;
            return;
        }
        auto adesso = s.orologio.adesso(tx);
        auto inizio = adesso - kFinestraSecondi;
        auto recenti = tx.una(
            "SELECT COUNT(*), SUM(score = ?) FROM score_submissions WHERE account_id = ? AND at > "
            "?",
            {*punti, *id, inizio});
        if (recenti && recenti->intero(0) >= kInviiPerFinestra) {
            esito = EsitoPunteggio::kTroppi;
            return;
        }
        bool duplicato = recenti && recenti->intero(1) > 0;
        tx.esegui("DELETE FROM score_submissions WHERE account_id = ? AND at <= ?", {*id, inizio});
        tx.esegui("INSERT INTO score_submissions (account_id, score, at) VALUES (?, ?, ?)",
                  {*id, *punti, adesso});
        std::int64_t seq = tx.ultimoId();
        std::vector<std::int64_t> tabelle{0};
        if (*numero > 0) {
            auto c = concorsoInCorso(tx, adesso);
            if (c && c->numero == *numero) tabelle.push_back(*numero);
        }
        for (auto contest : tabelle) {
            auto b = tx.una("SELECT score FROM best_scores WHERE account_id = ? AND contest = ?",
                            {*id, contest});
            if (b && b->intero(0) >= *punti) continue;
            tx.esegui(
                "INSERT INTO best_scores (account_id, contest, score, reached_at, seq) VALUES (?, "
                "?, ?, ?, ?) "
                "ON CONFLICT(account_id, contest) DO UPDATE SET score = excluded.score, "
                "reached_at = excluded.reached_at, seq = excluded.seq",
                {*id, contest, *punti, adesso, seq});
            nuoviMigliori.push_back({contest, {*id, *punti, adesso, seq}});
        }
        livello = livelloDopo(a->livello, *punti, duplicato);
        if (livello != a->livello)
            tx.esegui("UPDATE accounts SET level = ? WHERE id = ?",
                      {static_cast<std::int64_t>(livello), *id});
    });
    if (esito == EsitoPunteggio::kAccettato)
        for (const auto& [contest, voce] : nuoviMigliori) s.classifiche.aggiorna(contest, voce);
    return esito;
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
