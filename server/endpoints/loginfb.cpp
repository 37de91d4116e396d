#include "domain/accounts.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Sign-in by the linked Facebook id; children 8 and 9 carry the account's e-mail and
// nickname for the device to store.
Risposta loginFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    std::optional<Account> account;
    s.db.scrivi([&](Transazione& tx) {
        account = accountDaFacebook(tx, p.get("idfb"));
        if (account && account->privacy1 == 1)
            collegaTokenRichiesta(tx, p, account->id, s.orologio.adesso(tx));
    });
    if (!account) return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    scriviLogin(x, *account);
    x.campo("mail", account->mail).campo("nick", account->nick);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_loginfb.aspx",
                              .nome = "loginfb",
                              .gestore = loginFb,
                              .limiti = {{"deviceToken", 512}}});
}  // namespace
}  // namespace tizzo::server
