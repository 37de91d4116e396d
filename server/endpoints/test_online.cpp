#include <chrono>

#include "core/salute_storage.h"
#include "domain/outbox.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
std::string vero() {
    ElementoXml r("risposta");
    r.campo("esito", "True");
    return r.xml();
}

// "True" only when the database answers and takes a write: a device that sees it can count on
// the service. A storage failure is a 503, which the app shows as its connection warning.
Risposta testOnline(const Richiesta&, Servizi& s) {
    const auto inizio = std::chrono::steady_clock::now();
    s.db.scrivi([&](Transazione& tx) { sondaStorage(tx, s.orologio.adesso(tx)); });
    if (auto* salute = s.salute)
        dopoIlCommit(s, [salute, inizio] { salute->sondaRiuscita(inizio); });
    return rispostaXml(vero());
}

// The same bytes from memory while the last probe committed a moment ago and no storage error
// came since; otherwise the probe runs on the writer.
std::optional<Risposta> testOnlineInMemoria(const Richiesta&, const Memoria& m) {
    static const std::string kVero = vero();
    if (!m.salute || !m.salute->buona()) return std::nullopt;
    return rispostaXml(kVero);
}

const Endpoint::Registra r({.percorso = "/rovenza/test_online.html",
                            .nome = "test_online",
                            .gestore = testOnline,
                            .memoria = testOnlineInMemoria});
}  // namespace
}  // namespace tizzo::server
