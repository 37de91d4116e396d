#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "domain/account.h"
#include "storage/storage.h"

namespace tizzo::server {

// Refusal codes of registration and profile update, in the order they are checked.
enum CodiceRifiuto : int {
    kOk = 0,
    kMailNick = 1,          // e-mail or nickname missing or malformed
    kConsenso1 = 2,         // consent 1 (processing of personal data) not given
    kConsensiConcorso = 3,  // contest regulation and contest privacy not both given
    kDatiConcorso = 4,      // first name, surname or a real birth date missing
    kMailPresa = 5,
    kNickPreso = 6,
    kFacebookPreso = 8,  // the Facebook id is linked to another account (the app shows nothing)
    kFacebookNonProvato = 9,  // no Facebook token the verifier accepts for the id (nothing shown)
};

struct DatiAccount {
    std::string mail, nick, nome, cognome, data, fbId;
    int privacy1 = 0, privacy2 = 0, privacy3 = 0, privacy4 = 0;
    bool concorso = false;  // the request takes part in the contest (contest data required)
};

bool mailValida(const std::string& mail);
bool nickValido(const std::string& nick);
// "Y-M-D" as the app sends it (no zero padding needed) → "YYYY-MM-DD"; nothing unless it is
// a real calendar date after 1900 and not after `oggi` ("YYYY-MM-DD").
std::optional<std::string> dataNascita(const std::string& testo, const std::string& oggi);
std::string dataDi(std::int64_t epoch);  // "YYYY-MM-DD" (UTC)

// Checks codes 1 to 4 (shape only).
int validaDati(const DatiAccount& d, const std::string& oggi);

// Creates the account (codes 5, 6, 8 checked in the transaction); returns the code and, on
// success, the new id.
int registraAccount(Transazione& tx, const DatiAccount& d, std::int64_t adesso, std::int64_t& id);
// Updates an existing account with the same rules.
int aggiornaAccount(Transazione& tx, std::int64_t id, const DatiAccount& d);

// The account whose e-mail and nickname are both these (the one matching rule).
std::optional<Account> accountDaMailNick(Transazione& tx, const std::string& mail,
                                         const std::string& nick);
// The account of this e-mail (the one matching rule).
std::optional<Account> accountDaMail(Transazione& tx, const std::string& mail);

// Whether the account holds complete contest data (login child 6 "1").
bool datiConcorsoCompleti(const Account& a);

// Consent 1 given from the consent pop-up, with the newsletter choice (consent 2).
void registraConsenso(Transazione& tx, std::int64_t id, bool newsletter);

// Deletes the account; the schema cascades to everything hanging on it. Its id stays used.
void eliminaAccount(Transazione& tx, std::int64_t id);

}  // namespace tizzo::server
