#include "domain/outbox.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// "True" only when the database answers: a device that sees it can count on the service.
Risposta testOnline(const Richiesta&, Servizi& s) {
    s.db.leggi(sondaStorage);
    ElementoXml r("risposta");
    r.campo("esito", "True");
    return rispostaXml(r.xml());
}
const Endpoint::Registra r({.percorso = "/rovenza/test_online.html",
                            .nome = "test_online",
                            .gestore = testOnline});
}  // namespace
}  // namespace tizzo::server
