#pragma once

#include <string>

namespace tizzo {

struct EsitoServizio;
struct StatoGlobale;

// The three answers that sign a player in.
enum class FormaAccesso {
    Login,          // e-mail and nickname
    Facebook,       // the linked Facebook id; also carries the e-mail and the nickname
    Registrazione,  // a new account: its id only
};

// What a sign-in answer says.
enum class EsitoAccesso {
    // Not "True", or an answer that lacks a child its form reads or whose account id is no
    // plain account number: it signs nobody in.
    Rifiutato,
    // A login answer of a known player who has not given consent 1 yet (child 4 not "1").
    ConsensoMancante,
    Accesso,
};

// The account a sign-in answer names, as the profile stores it.
struct Accesso {
    std::string id;
    std::string codice;
    std::string tipoLogin;
    bool codiceContest = false;
    bool facebook = false;
    std::string mail;  // the Facebook form only
    std::string nick;  // the Facebook form's child 9, the login form's child 5 when given
};

struct RispostaAccesso {
    EsitoAccesso esito = EsitoAccesso::Rifiutato;
    Accesso accesso;  // filled for EsitoAccesso::Accesso
};

// Reads a sign-in answer that came back (the transport failure is the caller's). The login
// forms read children 2, 3, 4, 6 and 7 (the e-mail form also 5, the account's nickname, when
// present), the Facebook form also 8 and 9, the registration
// child 2; child 2 must be a plain account number. A registration answer gives no code, no
// contest code and no login type: the caller sets the type it chose.
RispostaAccesso leggiRispostaAccesso(const EsitoServizio& e, FormaAccesso forma);

// Writes the account into the application state: id, code, login type, contest code, the
// nickname when the answer gave one, and for the Facebook form the e-mail and the Facebook
// flag.
void registraAccesso(StatoGlobale& st, const Accesso& a);

}  // namespace tizzo
