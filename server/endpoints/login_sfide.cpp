/*
 * Signs a player in by e-mail and nickname. One write transaction finds the account, records the
 * consent when this call carries it and ties the device's push token to the account; the answer is
 * then written from the copy of the account filled in there. When nothing matches, the transaction
 * ends before those writes and the answer is negative.
 */
#include "domain/accounts.h"
#include "domain/push.h"
#include "endpoints/common/account_form.h"
#include "endpoints/common/login_answer.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// E-mail and nickname sign in; the consent pop-up (fase 2 with privacy 1) records consent 1
// and the newsletter choice. Child 4 is "1" once consent 1 is on record.
Risposta login(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    const std::string mail = p.get("mail"), nick = p.get("nick");
    const bool consenso = p.get("fase") == "2" && p.get("privacy") == "1";
    const bool newsletter = p.get("consenso_newsletter") == "1";
    const Dispositivo dispositivo = leggiDispositivo(p);
    std::optional<Account> account;
    s.db.scrivi([&](Transazione& tx) {
        account = accountDaMailNick(tx, mail, nick);
        if (!account) return;
        if (consenso) {
            registraConsenso(tx, account->id, newsletter);
            // The copy was read before the consent was stored, so it is updated by hand: the token
            // test below and the answer both use it.
            account->privacy1 = 1;
            account->privacy2 = newsletter ? 1 : 0;
        }
        // Holds for consent given earlier or just now; otherwise the sign-in still succeeds, but
        // the token is not linked.
        if (account->privacy1 == 1)
            collegaToken(tx, dispositivo.token, account->id, dispositivo.tipo,
                         s.orologio.adesso(tx));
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
