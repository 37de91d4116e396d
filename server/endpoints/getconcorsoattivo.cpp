#include "domain/concorsi.h"
#include "domain/stato_concorso.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// Polled by every device every 5 s: flag, number (the promotions number also when none
// runs), placeholder, type, start date, end date.
Risposta concorsoAttivo(const Richiesta&, Servizi& s) {
    std::optional<Concorso> c;
    std::int64_t promo = 0;
    // Taken before the read: a change after it makes the kept answer unused.
    const auto inizio = s.concorso ? s.concorso->inizia() : StatoConcorso::Inizio{};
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
    std::string xml = x.xml();
    if (s.concorso) s.concorso->tieni(inizio, xml);
    return rispostaXml(std::move(xml));
}

// From memory while the day and the operator's contests are the ones it was built with.
std::optional<Risposta> concorsoInMemoria(const Richiesta&, const Memoria& m) {
    auto r = m.concorso.risposta();
    if (!r) return std::nullopt;
    return rispostaXml(*r);
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getconcorsoattivo.aspx",
                              .nome = "getconcorsoattivo",
                              .gestore = concorsoAttivo,
                              .lettura = true,
                              .memoria = concorsoInMemoria});
}  // namespace
}  // namespace tizzo::server
