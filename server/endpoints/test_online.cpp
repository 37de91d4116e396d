#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// "True" only when the database answers: a device that sees it can count on the service.
Risposta testOnline(const Richiesta&, Servizi& s) {
    s.db.leggi([](Transazione& tx) { tx.esegui("SELECT 1 FROM meta LIMIT 1"); });
    ElementoXml r("risposta");
    r.campo("esito", "True");
    return rispostaXml(r.xml());
}
const Endpoint::Registra r({.percorso = "/rovenza/test_online.html",
                            .nome = "test_online",
                            .gestore = testOnline,
                            .lettura = true});
}  // namespace
}  // namespace tizzo::server
