#include "domain/accounts.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// E-mail and nickname sign in; the consent pop-up (fase 2 with privacy 1) records consent 1
// and the newsletter choice. Child 4 is "1" once consent 1 is on record.
Risposta login(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    std::optional<Account> account;
    s.db.scrivi([&](Transazione& tx) {
        account = accountDaMailNick(tx, p.get("mail"), p.get("nick"));
        if (!account) return;
        if (p.get("fase") == "2" && p.get("privacy") == "1") {
            std::int64_t newsletter = p.get("consenso_newsletter") == "1" ? 1 : 0;
            tx.esegui("UPDATE accounts SET privacy1 = 1, privacy2 = ? WHERE id = ?",
                      {newsletter, account->id});
            account->privacy1 = 1;
            account->privacy2 = static_cast<int>(newsletter);
        }
        if (account->privacy1 == 1)
            collegaTokenRichiesta(tx, p, account->id, s.orologio.adesso(tx));
    });
    if (!account) return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    scriviLogin(x, *account);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_login_sfide.aspx",
                              .nome = "login_sfide",
                              .gestore = login,
                              .limiti = {{"mail", 254}, {"deviceToken", 512}},
                              .regolaFrequenza = "login"});
}  // namespace
}  // namespace tizzo::server
