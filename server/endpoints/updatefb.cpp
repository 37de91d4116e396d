#include "domain/accounts.h"
#include "domain/facebook.h"
#include "endpoints/common/facebook_token.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Links a Facebook id to the account named by e-mail and nickname. An id links to one
// account: one already linked elsewhere is refused.
Risposta updateFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    const std::string fb = p.get("idfb"), mail = p.get("mail"), nick = p.get("nick");
    if (!facebookIdValido(fb)) return rispostaXml(rispostaEsito(false));
    // Only the holder of a token for this Facebook id links it.
    if (!facebookTokenAccepted(s.config, "updatefb", fb, p.get("fbToken")))
        return rispostaXml(rispostaEsito(false));
    bool ok = false;
    s.db.scrivi([&](Transazione& tx) {
        auto a = accountDaMailNick(tx, mail, nick);
        ok = a && collegaFacebook(tx, a->id, fb);
    });
    return rispostaXml(rispostaEsito(ok));
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_updatefb.aspx",
                              .nome = "updatefb",
                              .gestore = updateFb,
                              .limiti = {{"mail", 254}, {"fbToken", kMaxFacebookToken}},
                              .fuoriGruppo = true});
}  // namespace
}  // namespace tizzo::server
