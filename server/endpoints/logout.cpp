#include "domain/accounts.h"
#include "domain/push.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// The device stops receiving the account's pushes: its token is detached when it belongs to
// the account named by e-mail and nickname.
Risposta logout(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    const std::string mail = p.get("mail"), nick = p.get("nick"), token = p.get("deviceToken");
    s.db.scrivi([&](Transazione& tx) {
        auto a = accountDaMailNick(tx, mail, nick);
        if (a) scollegaTokenDi(tx, token, a->id);
    });
    return rispostaXml(rispostaEsito(true));
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_logout.aspx",
                              .nome = "logout",
                              .gestore = logout,
                              .limiti = {{"mail", 254}, {"deviceToken", 512}}});
}  // namespace
}  // namespace tizzo::server
