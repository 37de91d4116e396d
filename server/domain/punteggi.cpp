/*
 * Turns a signed score into stored results: a row in the rate window, raised best scores, change
 * feed rows and perhaps a new level. registraPunteggio checks the signature, runs registraInvio in
 * one write transaction, and hands the new bests to the boards in memory only after the commit.
 * Within the transaction the order matters: lock the player, read his account and window, refuse
 * if need be, then write. Refusals are counted and logged separately by logRifiuto.
 */
#include "domain/punteggi.h"

#include <openssl/crypto.h>

#include <atomic>
#include <vector>

#include "core/log.h"
#include "domain/account.h"
#include "domain/classifiche.h"
#include "domain/concorsi.h"
#include "domain/replay/replay_results.h"
#include "feed/change_log.h"
#include "rules/firma_punteggio.h"
#include "rules/ordini.h"

namespace tizzo::server {

bool firmaUguale(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be equal
    // first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

int livelloDopo(int livello, std::int64_t punteggio, bool duplicato) {
    // Levels outside 1 to 9 come back unchanged, before their target is looked up.
    if (duplicato || livello >= kLivelloMassimo || livello < 1) return livello;
    int obiettivo = tizzo::setLivelli(livello, false).clientiObiettivo;
    // With a target of 10 the bar is 70 × 10 + 25 = 725: 725 wins the next level, 724 does not.
    // However high the score, it wins one level at most.
    return punteggio >= 70LL * obiettivo + 25 ? livello + 1 : livello;
}

EsitoInvio registraInvio(Transazione& tx, std::int64_t adesso, const Invio& invio,
                         const ReplaySettings& replay) {
    EsitoInvio out;
    const std::int64_t id = invio.account, punti = invio.punteggio;
    // The player's lock, taken first: his submissions on every server of the database run one
    // after the other from here, so the count of the window, the best scores and the level
    // are read and written by one of them at a time. SQLite's one writer holds the
    // database's lock already.
    if (tx.motore() == Motore::Postgres)
        tx.esegui("SELECT id FROM accounts WHERE id = ? FOR UPDATE", {id});
    auto a = leggiAccount(tx, id);
    if (!a) {
        out.esito = EsitoPunteggio::kSconosciuto;
        return out;
    }
    // At 1000 the window starts at 400: a row at 401 counts, one at 400 does not. The DELETE below
    // uses the opposite test, so it removes no row that still counts.
    auto inizio = adesso - kFinestraSecondi;
    auto recenti = tx.una(
        "SELECT COUNT(*), SUM(CASE WHEN score = ? THEN 1 ELSE 0 END) FROM score_submissions "
        "WHERE account_id = ? AND at > ?",
        {punti, id, inizio});
    // This submission is not in the count yet, so 20 rows refuse the 21st. The refusal comes
    // before the replay is claimed and before the insert, so it uses up no replay and does not
    // prolong the limit.
    if (recenti && recenti->intero(0) >= kInviiPerFinestra) {
        out.esito = EsitoPunteggio::kTroppi;
        return out;
    }
    bool verificato = false;
    if (replay.policy != ReplaySettings::Policy::Off) {
        verificato = claimClassicReplay(tx, id, punti, adesso, replay.seedMinutes * 60LL);
        // Under a policy other than Off and Require, a submission without a replay goes on as
        // unverified.
        if (!verificato && replay.policy == ReplaySettings::Policy::Require) {
            out.esito = EsitoPunteggio::kFirma;
            return out;
        }
    }
    const bool soloVerificati = replay.boardVerifiedOnly;
    // A duplicate is the same score by the same player within the window. It is still recorded and
    // takes a place in the rate limit, but wins no level.
    bool duplicato = recenti && recenti->intero(1) > 0;
    tx.esegui("DELETE FROM score_submissions WHERE account_id = ? AND at <= ?", {id, inizio});
    auto inserita = tx.una(
        "INSERT INTO score_submissions (account_id, score, at) VALUES (?, ?, ?) RETURNING id",
        {id, punti, adesso});
    // The new row's id goes into the best score, the index entry and the feed row alike, tying all
    // three to this submission.
    const std::int64_t seq = inserita ? inserita->intero(0) : 0;
    std::vector<std::int64_t> tabelle{0};
    if (invio.concorso > 0) {
        auto c = concorsoInCorso(tx, adesso);
        // A contest number that is not the running one is no error: the score then counts for the
        // general board only.
        if (c && c->numero == invio.concorso) tabelle.push_back(invio.concorso);
    }
    for (auto contest : tabelle) {
        // The condition is the same for every board, so the whole loop ends; the level below is
        // still worked out.
        if (soloVerificati && !verificato) break;
        // Only ever raised: a lower or equal score leaves the row as it is. On verified-only
        // boards an unverified best counts for nothing: any verified score takes its place.
        tx.esegui(
            "INSERT INTO best_scores (account_id, contest, score, reached_at, seq, verified) "
            "VALUES (?, ?, ?, ?, ?, ?) "
            "ON CONFLICT(account_id, contest) DO UPDATE SET score = excluded.score, "
            "reached_at = excluded.reached_at, seq = excluded.seq, verified = excluded.verified "
            "WHERE best_scores.score < excluded.score OR (? = 1 AND best_scores.verified = 0)",
            {id, contest, punti, adesso, seq, std::int64_t{verificato ? 1 : 0},
             std::int64_t{soloVerificati ? 1 : 0}});
        // No row changed means the old best stands, and neither the index nor the feed hears of
        // it. After a best of 500, a 480 or another 500 stops here; on a verified-only board a
        // verified 300 replaces an unverified 500.
        if (tx.modificate() == 0) continue;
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
        // Written in the same transaction, so the feed row commits together with the score it
        // reports.
        scriviCambio(tx, c);
    }
    out.livello = livelloDopo(a->livello, punti, duplicato);
    // The `level < ?` condition lets this write raise a level but never lower it.
    if (out.livello != a->livello)
        tx.esegui(
            "UPDATE accounts SET level = ? WHERE id = ? AND level < ?",
            {static_cast<std::int64_t>(out.livello), id, static_cast<std::int64_t>(out.livello)});
    return out;
}

EsitoPunteggio registraPunteggio(Servizi& s, const Invio& invio, int& livello) {
    // An empty suffix refuses every score. The check comes before the transaction opens, so a
    // wrong signature costs no database write.
    if (s.config.suffissoPunteggio.empty() ||
        !firmaUguale(invio.firma, firmaPunteggio(invio.punteggio, s.config.suffissoPunteggio)))
        return EsitoPunteggio::kFirma;
    EsitoInvio esito;
    s.db.scrivi([&](Transazione& tx) {
        esito = registraInvio(tx, s.orologio.adesso(tx), invio, s.config.replay);
    });
    // On a refusal `livello` keeps the caller's value.
    if (esito.esito != EsitoPunteggio::kAccettato) return esito.esito;
    // The contest and entry are copied into the callback, because `esito` is local to this call;
    // the boards are held by reference. The feed may bring the same change again, which the boards
    // accept.
    for (const auto& [contest, voce] : esito.nuoviMigliori)
        dopoIlCommit(
            s, [&c = s.classifiche, contest = contest, voce = voce] { c.aggiorna(contest, voce); });
    livello = esito.livello;
    return esito.esito;
}

void logRifiuto(EsitoPunteggio e) {
    // The counters last as long as the process and are shared by its threads; the atomic increment
    // gives each logged refusal of a kind its own number.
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
