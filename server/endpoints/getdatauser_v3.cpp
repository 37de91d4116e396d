#include "domain/accounts.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// The profile for the edit form: only when id and nickname name the same account, so an id
// alone does not reveal an e-mail.
Risposta datiUtente(const Richiesta& r, Servizi& s) {
    auto id = idAccount(r.parametri.get("id"));
    if (!id) return rispostaXml(rispostaEsito(false));
    std::optional<Account> a;
    s.db.leggi([&](Transazione& tx) { a = leggiAccount(tx, *id); });
    if (!a || chiaveTesto(a->nick) != chiaveTesto(r.parametri.get("nick")))
        return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    x.campo("esito", "True")
        .segnaposto()
        .campo("mail", a->mail)
        .campo("nick", a->nick)
        .campo("privacy1", a->privacy1)
        .campo("privacy2", a->privacy2);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getdatauser_v3.aspx",
                              .nome = "getdatauser_v3",
                              .gestore = datiUtente,
                              .lettura = true,
                              .regolaFrequenza = "getdatauser"});
}  // namespace
}  // namespace tizzo::server
