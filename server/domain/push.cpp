/*
 * Keeps a queue of pending pushes for each device token in push_feed, numbered by the push_seq of
 * the token's row. pushTo adds to the queues of an account's devices, while leggiPush drops what
 * the reader already has and returns the next page. Linking or detaching a token changes who owns
 * the queue. Queue changes and their records for the change feed are written through the same
 * Transazione.
 */
#include "domain/push.h"

#include "core/orologio.h"
#include "feed/change_log.h"

namespace tizzo::server {

namespace {
// A new token row's first number: above any an earlier row of the same token gave out.
std::int64_t primoNumero(std::int64_t adesso) {
    // A row made at time 100 starts from 100,000,000 and one made at 101 from 101,000,000, so the
    // older row would need a million pushes to catch up.
    return adesso * 1'000'000;
}

// Here `n` is the counter the token goes on from, or -1 when the token is detached.
void cambioDispositivo(Transazione& tx, const std::string& token, std::int64_t n) {
    Cambio c;
    c.tipo = Cambio::Tipo::Dispositivo;
    c.token = token;
    c.n = n;
    scriviCambio(tx, c);
}
}  // namespace

std::int64_t pushTo(Transazione& tx, std::int64_t accountId, const std::string& extra,
                    const std::string& testo) {
    const auto adesso = oraDelDatabase(tx);
    std::int64_t dispositivi = 0;
    // The fixed token order makes two transactions pushing to the same account take the row locks
    // in the same order, so they cannot deadlock on them.
    for (const auto& t : tx.esegui(
             "SELECT token FROM device_tokens WHERE account_id = ? ORDER BY token", {accountId})) {
        const auto token = t.testo(0);
        // The device's row lock, held to the commit, orders its pushes by commit.
        tx.esegui("UPDATE device_tokens SET push_seq = push_seq + 1 WHERE token = ?", {token});
        // Reads back the number just raised under the lock. When the row has gone meanwhile, the
        // update touched nothing and the device is skipped and not counted.
        auto r = tx.una("SELECT push_seq FROM device_tokens WHERE token = ?", {token});
        if (!r) continue;
        const auto n = r->intero(0);
        tx.esegui(
            "INSERT INTO push_feed (token, n, extra, alert, created_at) VALUES (?, ?, ?, ?, ?)",
            {token, n, extra, testo, adesso});
        Cambio c;
        c.tipo = Cambio::Tipo::Push;
        c.account = accountId;
        c.token = token;
        c.n = n;
        c.extra = extra;
        c.testo = testo;
        scriviCambio(tx, c);
        ++dispositivi;
    }
    return dispositivi;
}

LettoPush leggiPush(Transazione& tx, const std::string& token, std::int64_t dopo) {
    // With 5, 6 and 7 queued, a `dopo` of 6 deletes 5 and 6 and returns 7.
    tx.esegui("DELETE FROM push_feed WHERE token = ? AND n <= ?", {token, dopo});
    LettoPush out;
    if (auto d = tx.una("SELECT push_seq FROM device_tokens WHERE token = ?", {token}))
        out.contatore = d->intero(0);
    for (const auto& r : tx.esegui("SELECT n, extra, alert FROM push_feed WHERE token = ? AND "
                                   "n > ? ORDER BY n LIMIT ?",
                                   {token, dopo, static_cast<std::int64_t>(kPushPerLettura)}))
        out.voci.push_back({r.intero(0), r.testo(1), r.testo(2)});
    // A full page may have more behind it, so exactly 50 pending pushes also count as incomplete.
    out.tutte = out.voci.size() < kPushPerLettura;
    return out;
}

std::vector<VocePush> feedPush(Transazione& tx, const std::string& token, std::int64_t dopo) {
    return leggiPush(tx, token, dopo).voci;
}

void collegaToken(Transazione& tx, const std::string& token, std::int64_t accountId,
                  std::int64_t tipo, std::int64_t adesso) {
    if (token.empty()) return;
    auto r = tx.una("SELECT account_id, push_seq FROM device_tokens WHERE token = ?", {token});
    if (r && r->intero(0) != accountId) {
        // Pending pushes were for the previous owner; the numbers go on.
        tx.esegui("DELETE FROM push_feed WHERE token = ?", {token});
        cambioDispositivo(tx, token, r->intero(1));
    }
    if (!r) cambioDispositivo(tx, token, primoNumero(adesso));
    // On conflict push_seq is left alone, so a known token keeps counting and the starting number
    // serves a new row only.
    tx.esegui(
        "INSERT INTO device_tokens (token, account_id, device_type, updated_at, push_seq) VALUES "
        "(?, ?, ?, ?, ?) "
        "ON CONFLICT(token) DO UPDATE SET account_id = excluded.account_id, device_type = "
        "excluded.device_type, "
        "updated_at = excluded.updated_at",
        {token, accountId, tipo, adesso, primoNumero(adesso)});
}

void scollegaToken(Transazione& tx, const std::string& token) {
    if (token.empty()) return;
    tx.esegui("DELETE FROM device_tokens WHERE token = ?", {token});
    // The count belongs to the DELETE just above, so nothing may run in between. An unknown token
    // records no change.
    if (tx.modificate() > 0) cambioDispositivo(tx, token, -1);
}

void scollegaTokenDi(Transazione& tx, const std::string& token, std::int64_t accountId) {
    if (token.empty()) return;
    auto t = tx.una("SELECT account_id FROM device_tokens WHERE token = ?", {token});
    if (t && t->intero(0) == accountId) scollegaToken(tx, token);
}

}  // namespace tizzo::server
