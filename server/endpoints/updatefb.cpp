#include "domain/accounts.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Links a Facebook id to the account named by e-mail and nickname. An id links to one
// account: one already linked elsewhere is refused.
Risposta updateFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    std::string fb = p.get("idfb");
    if (!facebookIdValido(fb)) return rispostaXml(rispostaEsito(false));
    bool ok = false;
    s.db.scrivi([&](Transazione& tx) {
        auto a = accountDaMailNick(tx, p.get("mail"), p.get("nick"));
        if (!a) return;
        auto altro = tx.una("SELECT id FROM accounts WHERE fb_id = ?", {fb});
        if (altro && altro->intero(0) != a->id) return;
        tx.esegui("UPDATE accounts SET fb_id = ? WHERE id = ?", {fb, a->id});
        ok = true;
    });
    return rispostaXml(rispostaEsito(ok));
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_updatefb.aspx",
                              .nome = "updatefb",
                              .gestore = updateFb,
                              .limiti = {{"mail", 254}}});
}  // namespace
}  // namespace tizzo::server
