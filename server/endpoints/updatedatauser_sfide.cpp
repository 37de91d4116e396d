#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/push.h"
#include "endpoints/common/account_form.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Completes the profile with the contest data (the app's edit mode); the same refusal codes
// as a registration, the contest part always required.
Risposta aggiorna(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    auto id = idAccount(p.get("id"));
    if (!id) return rispostaXml(rispostaEsito(false));
    auto dati = leggiDatiAccount(p, true);
    // The Facebook link is not changed here.
    dati.fbId.clear();
    const Dispositivo dispositivo = leggiDispositivo(p);
    int codice = kOk;
    bool trovato = false;
    s.db.scrivi([&](Transazione& tx) {
        trovato = false;  // the transaction may run again
        auto adesso = s.orologio.adesso(tx);
        auto account = leggiAccount(tx, *id);
        if (!account) return;
        trovato = true;
        codice = validaDati(dati, dataDi(adesso));
        if (codice == kOk) codice = aggiornaAccount(tx, *id, dati);
        if (codice == kOk) collegaToken(tx, dispositivo.token, *id, dispositivo.tipo, adesso);
    });
    if (!trovato) return rispostaXml(rispostaEsito(false));
    if (codice != kOk) return rispostaXml(rispostaRifiuto(codice));
    dopoIlCommit(s, [&c = s.classifiche, id = *id, nick = dati.nick] { c.nick(id, nick); });
    return rispostaXml(rispostaEsito(true));
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_updatedatauser_sfide.aspx",
                              .nome = "updatedatauser_sfide",
                              .gestore = aggiorna,
                              .limiti = {{"mail", 254}, {"deviceToken", 512}}});
}  // namespace
}  // namespace tizzo::server
