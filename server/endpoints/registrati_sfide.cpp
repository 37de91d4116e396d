#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/facebook.h"
#include "domain/push.h"
#include "endpoints/common/account_form.h"
#include "endpoints/common/facebook_token.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// A new account, short form (tipo 1) or long form (tipo 2); child 2 is the new id or the
// refusal code.
Risposta registrati(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    const auto dati = leggiDatiAccount(p, false);
    const Dispositivo dispositivo = leggiDispositivo(p);
    // A Facebook id is public: the new account takes it only with the app's token for it,
    // or anyone could take a stranger's future Facebook sign-in. Asked before the write
    // transaction, since the verifier may ask Facebook; a malformed id is code 1 below.
    const bool facebookNonProvato =
        facebookIdValido(dati.fbId) &&
        !facebookTokenAccepted(s.config, "registrati_sfide", dati.fbId, p.get("fbToken"));
    int codice = kOk;
    std::int64_t id = 0;
    s.db.scrivi([&](Transazione& tx) {
        auto adesso = s.orologio.adesso(tx);
        codice = validaDati(dati, dataDi(adesso));
        // Before the uniqueness codes, so that no one learns which ids are linked.
        if (codice == kOk && facebookNonProvato) codice = kFacebookNonProvato;
        if (codice == kOk) codice = registraAccount(tx, dati, adesso, id);
        if (codice == kOk) collegaToken(tx, dispositivo.token, id, dispositivo.tipo, adesso);
    });
    if (codice != kOk) return rispostaXml(rispostaRifiuto(codice));
    dopoIlCommit(s, [&c = s.classifiche, id, nick = dati.nick] { c.nick(id, nick); });
    ElementoXml x("risposta");
    x.campo("esito", "True").campo("id", id);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg(
    {.percorso = "/rovenza/servizio_registrati_sfide.aspx",
     .nome = "registrati_sfide",
     .gestore = registrati,
     .negativa = [] { return rispostaRifiuto(kMailNick); },
     .limiti = {{"mail", 254}, {"deviceToken", 512}, {"fbToken", kMaxFacebookToken}},
     .fuoriGruppo = true});
}  // namespace
}  // namespace tizzo::server
