#include "domain/outbox.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// "True" only when the database answers and takes a write: a device that sees it can count on
// the service. A storage failure is a 503, which the app shows as its connection warning.
Risposta testOnline(const Richiesta&, Servizi& s) {
    s.db.scrivi([&](Transazione& tx) { sondaStorage(tx, s.orologio.adesso(tx)); });
    ElementoXml r("risposta");
    r.campo("esito", "True");
    return rispostaXml(r.xml());
}
const Endpoint::Registra r({.percorso = "/rovenza/test_online.html",
                            .nome = "test_online",
                            .gestore = testOnline});
}  // namespace
}  // namespace tizzo::server
