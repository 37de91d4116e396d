#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

struct Account {
    std::int64_t id = 0;
    std::string mail, nick, nome, cognome, dataNascita, fbId, codice;
    int privacy1 = 0, privacy2 = 0, privacy3 = 0, privacy4 = 0;
    int livello = 1;
    bool casa = false;  // a house player made by `admin demo`
};

// The account with this id, when it exists.
std::optional<Account> leggiAccount(Transazione& tx, std::int64_t id);
// The nicknames of these accounts (the ones that exist), in one statement.
std::unordered_map<std::int64_t, std::string> nickDi(Transazione& tx,
                                                     const std::vector<std::int64_t>& ids);
// The id parameter of a request as an account id; nothing when it is not a well-formed id.
std::optional<std::int64_t> idAccount(const std::string& testo);
// The one matching rule of e-mails and nicknames: trimmed, ASCII letters folded to lower case.
std::string chiaveTesto(const std::string& s);
std::string pulito(const std::string& s);  // trimmed only

}  // namespace tizzo::server
