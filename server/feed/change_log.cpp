#include "feed/change_log.h"

#include <algorithm>
#include <ctime>

#include "feed/avviso_commit.h"

namespace tizzo::server {

void scriviCambio(Transazione& tx, const Cambio& c) {
    const auto adesso = static_cast<std::int64_t>(std::time(nullptr));
    // The position's expression comes from the engine, never from outside input.
    const std::string sql =
        "INSERT INTO change_log (pos, kind, account_id, contest, score, reached_at, seq, house, "
        "nick, token, n, extra, alert, at) VALUES (" +
        tx.posizioneNuova(kTabellaCambi) + ", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    tx.esegui(sql, {std::string(1, static_cast<char>(c.tipo)), c.account, c.concorso, c.punteggio,
                    c.quando, c.sequenza, std::int64_t{c.casa ? 1 : 0}, c.nick, c.token, c.n,
                    c.extra, c.testo, adesso});
    if (c.tipo == Cambio::Tipo::Push || c.tipo == Cambio::Tipo::Dispositivo) ++cambiPushDelFilo();
}

std::int64_t orizzonteCambi(Transazione& tx) {
    auto r = tx.una("SELECT " + tx.orizzonte(kTabellaCambi));
    return r ? r->intero(0) : 0;
}

namespace {
constexpr const char* kColonne =
    "SELECT pos, kind, account_id, contest, score, reached_at, seq, house, nick, token, n, "
    "extra, alert FROM change_log ";

Cambio cambioDi(const Riga& r) {
    Cambio c;
    const auto tipo = r.testo(1);
    c.tipo = static_cast<Cambio::Tipo>(tipo.empty() ? 'S' : tipo[0]);
    c.account = r.intero(2);
    c.concorso = r.intero(3);
    c.punteggio = r.intero(4);
    c.quando = r.intero(5);
    c.sequenza = r.intero(6);
    c.casa = r.intero(7) != 0;
    c.nick = r.testo(8);
    c.token = r.testo(9);
    c.n = r.intero(10);
    c.extra = r.testo(11);
    c.testo = r.testo(12);
    return c;
}
}  // namespace

LettoCambi leggiCambi(Transazione& tx, std::int64_t cursore, std::size_t limite) {
    LettoCambi out;
    // Taken first: on an engine with several writers every row below it is visible to the
    // reads that follow; on a single writer both see one snapshot.
    const std::int64_t orizzonte = orizzonteCambi(tx);
    out.cursore = std::max(cursore, orizzonte);
    if (orizzonte <= cursore) return out;
    auto righe =
        tx.esegui(std::string(kColonne) + "WHERE pos >= ? AND pos < ? ORDER BY pos LIMIT ?",
                  {cursore, orizzonte, static_cast<std::int64_t>(limite) + 1});
    if (righe.size() > limite) {
        // Cut at a position boundary: the rest of a position comes whole in the next read.
        const std::int64_t ultima = righe[limite].intero(0);
        std::size_t usate = limite;
        while (usate > 0 && righe[usate - 1].intero(0) == ultima) --usate;
        out.completo = false;
        if (usate > 0) {
            righe.resize(usate);
            out.cursore = ultima;
        } else {
            // One transaction wrote more than `limite` rows (one position on an engine with
            // several writers): all of them at once.
            righe = tx.esegui(std::string(kColonne) + "WHERE pos = ?", {ultima});
            out.cursore = ultima + 1;
        }
    }
    out.cambi.reserve(righe.size());
    for (const auto& r : righe) out.cambi.push_back(cambioDi(r));
    return out;
}

std::int64_t potaCambi(Transazione& tx, std::int64_t prima) {
    tx.esegui("DELETE FROM change_log WHERE at < ? AND pos < (SELECT MAX(pos) FROM change_log)",
              {prima});
    return tx.modificate();
}

}  // namespace tizzo::server
