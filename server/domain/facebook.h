#pragma once

#include <optional>
#include <string>

#include "domain/account.h"
#include "storage/storage.h"

namespace tizzo::server {

// A Facebook id as sent: digits only, 1 to 20 of them.
bool facebookIdValido(const std::string& id);

// The account linked to this Facebook id.
std::optional<Account> accountDaFacebook(Transazione& tx, const std::string& fbId);
// Whether any account is linked to this Facebook id.
bool facebookCollegato(Transazione& tx, const std::string& fbId);
// Links the Facebook id to the account; false (nothing changed) when another account holds it.
bool collegaFacebook(Transazione& tx, std::int64_t accountId, const std::string& fbId);

}  // namespace tizzo::server
