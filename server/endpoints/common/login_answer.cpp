/*
 * Fills the login answer from an account. Two flags are derived: `tipologin` from
 * datiConcorsoCompleti and `codicecontest` from whether `codice` is empty.
 */
#include "endpoints/common/login_answer.h"

#include "domain/accounts.h"

namespace tizzo::server {

void scriviLogin(ElementoXml& r, const Account& a) {
    r.campo("esito", "True")
        .campo("id", a.id)
        .campo("codice", a.codice)
        .campo("consenso", a.privacy1 == 1 ? "1" : "0")
        .campo("nick", a.nick)
        .campo("tipologin", datiConcorsoCompleti(a) ? "1" : "0")
        .campo("codicecontest", a.codice.empty() ? "False" : "True");
}

}  // namespace tizzo::server
