/*
 * Looks up and sets the Facebook id kept in `accounts.fb_id`, refusing to link an id that another
 * account holds.
 */
#include "domain/facebook.h"

namespace tizzo::server {

bool facebookIdValido(const std::string& id) {
    if (id.empty() || id.size() > 20) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<Account> accountDaFacebook(Transazione& tx, const std::string& fbId) {
    // A malformed id gets the same answer as an unknown one, without a query.
    if (!facebookIdValido(fbId)) return std::nullopt;
    auto r = tx.una("SELECT id FROM accounts WHERE fb_id = ?", {fbId});
    if (!r) return std::nullopt;
    return leggiAccount(tx, r->intero(0));
}

bool facebookCollegato(Transazione& tx, const std::string& fbId) {
    return tx.una("SELECT 1 FROM accounts WHERE fb_id = ?", {fbId}).has_value();
}

bool collegaFacebook(Transazione& tx, std::int64_t accountId, const std::string& fbId) {
    auto altro = tx.una("SELECT id FROM accounts WHERE fb_id = ?", {fbId});
    // An account may link its own id again; linking a different free id replaces the one it had.
    if (altro && altro->intero(0) != accountId) return false;
    tx.esegui("UPDATE accounts SET fb_id = ? WHERE id = ?", {fbId, accountId});
    return true;
}

}  // namespace tizzo::server
