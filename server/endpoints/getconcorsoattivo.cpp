#include "domain/concorsi.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Polled by every device every 5 s: flag, number (the promotions number also when none
// runs), placeholder, type, start date, end date.
Risposta concorsoAttivo(const Richiesta&, Servizi& s) {
    std::optional<Concorso> c;
    std::int64_t promo = 0;
    s.db.leggi([&](Transazione& tx) {
        auto adesso = s.orologio.adesso(tx);
        c = concorsoInCorso(tx, adesso);
        if (!c) promo = numeroPromo(tx, adesso);
    });
    ElementoXml x("risposta");
    if (c)
        x.campo("esito", "True")
            .campo("numero", c->numero)
            .segnaposto()
            .campo("tipo", c->tipo)
            .campo("inizio", c->inizio)
            .campo("fine", c->fine);
    else
        x.campo("esito", "False")
            .campo("numero", promo)
            .segnaposto()
            .campo("tipo", 0)
            .segnaposto("inizio")
            .segnaposto("fine");
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getconcorsoattivo.aspx",
                              .nome = "getconcorsoattivo",
                              .gestore = concorsoAttivo,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
