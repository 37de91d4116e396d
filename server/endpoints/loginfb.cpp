#include "domain/facebook.h"
#include "domain/push.h"
#include "endpoints/common/account_form.h"
#include "endpoints/common/facebook_token.h"
#include "endpoints/common/login_answer.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Sign-in by the linked Facebook id and the app's Facebook access token for it (the id alone
// is public); children 8 and 9 carry the account's e-mail and
// nickname for the device to store.
Risposta loginFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    const std::string fb = p.get("idfb");
    const Dispositivo dispositivo = leggiDispositivo(p);
    if (!facebookTokenAccepted(s.config, "loginfb", fb, p.get("fbToken")))
        return rispostaXml(rispostaEsito(false));
    std::optional<Account> account;
    s.db.scrivi([&](Transazione& tx) {
        account = accountDaFacebook(tx, fb);
        if (account && account->privacy1 == 1)
            collegaToken(tx, dispositivo.token, account->id, dispositivo.tipo,
                         s.orologio.adesso(tx));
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
                              .limiti = {{"deviceToken", 512}, {"fbToken", kMaxFacebookToken}},
                              .fuoriGruppo = true});
}  // namespace
}  // namespace tizzo::server
