/*
 * Looks up the account named by the id parameter and answers with its stored level; an id that
 * does not parse and an id with no account get the same negative answer, so the caller cannot tell
 * them apart.
 */
#include "domain/account.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
Risposta getLivello(const Richiesta& r, Servizi& s) {
    auto id = idAccount(r.parametri.get("id"));
    if (!id) return rispostaXml(rispostaEsito(false));
    std::optional<Account> a;
    s.db.leggi([&](Transazione& tx) { a = leggiAccount(tx, *id); });
    if (!a) return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    x.campo("esito", "True").campo("livello", a->livello);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getlivello.aspx",
                              .nome = "getlivello",
                              .gestore = getLivello,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
