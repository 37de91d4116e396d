#include "domain/push.h"

#include "core/orologio.h"

namespace tizzo::server {

void pushTo(Transazione& tx, std::int64_t accountId, const std::string& extra,
            const std::string& testo) {
    tx.esegui(
        "INSERT INTO push_feed (token, extra, alert, created_at) "
        "SELECT token, ?, ?, ? FROM device_tokens WHERE account_id = ?",
        {extra, testo, oraDelDatabase(tx), accountId});
}

std::vector<VocePush> feedPush(Transazione& tx, const std::string& token, std::int64_t dopo) {
    tx.esegui("DELETE FROM push_feed WHERE token = ? AND seq <= ?", {token, dopo});
    std::vector<VocePush> out;
    for (const auto& r : tx.esegui("SELECT seq, extra, alert FROM push_feed WHERE token = ? AND "
                                   "seq > ? ORDER BY seq LIMIT 50",
                                   {token, dopo}))
        out.push_back({r.intero(0), r.testo(1), r.testo(2)});
    return out;
}

void collegaToken(Transazione& tx, const std::string& token, std::int64_t accountId,
                  std::int64_t tipo, std::int64_t adesso) {
    if (token.empty()) return;
    auto r = tx.una("SELECT account_id FROM device_tokens WHERE token = ?", {token});
    if (r && r->intero(0) != accountId) {
        // Pending pushes were for the previous owner.
        tx.esegui("DELETE FROM push_feed WHERE token = ?", {token});
    }
    tx.esegui(
        "INSERT INTO device_tokens (token, account_id, device_type, updated_at) VALUES (?, ?, ?, "
        "?) "
        "ON CONFLICT(token) DO UPDATE SET account_id = excluded.account_id, device_type = "
        "excluded.device_type, "
        "updated_at = excluded.updated_at",
        {token, accountId, tipo, adesso});
}

void scollegaToken(Transazione& tx, const std::string& token) {
    if (token.empty()) return;
    tx.esegui("DELETE FROM device_tokens WHERE token = ?", {token});
}

void scollegaTokenDi(Transazione& tx, const std::string& token, std::int64_t accountId) {
    if (token.empty()) return;
    auto t = tx.una("SELECT account_id FROM device_tokens WHERE token = ?", {token});
    if (t && t->intero(0) == accountId) scollegaToken(tx, token);
}

}  // namespace tizzo::server
