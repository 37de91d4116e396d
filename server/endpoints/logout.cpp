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
    std::string token = p.get("deviceToken");
    s.db.scrivi([&](Transazione& tx) {
        auto a = accountDaMailNick(tx, p.get("mail"), p.get("nick"));
        if (!a || token.empty()) return;
        auto t = tx.una("SELECT account_id FROM device_tokens WHERE token = ?", {token});
        if (t && t->intero(0) == a->id) scollegaToken(tx, token);
    });
    return rispostaXml(rispostaEsito(true));
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_logout.aspx",
                              .nome = "logout",
                              .gestore = logout,
                              .limiti = {{"mail", 254}, {"deviceToken", 512}}});
}  // namespace
}  // namespace tizzo::server
