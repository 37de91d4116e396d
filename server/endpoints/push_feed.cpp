#include "domain/push.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// The desktop's push channel: the device's pending pushes after `after` (those up to it were
// delivered and are dropped). An unknown token has an empty feed.
Risposta pushFeed(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    std::string token = p.get("token");
    auto dopo = intero(p.get("after"), 0, 9'000'000'000'000'000'000LL);
    if (token.empty() || !dopo) return rispostaXml(rispostaEsito(false));
    std::vector<VocePush> voci;
    s.db.scrivi([&](Transazione& tx) { voci = feedPush(tx, token, *dopo); });
    ElementoXml x("risposta");
    x.campo("esito", "True");
    auto& lista = x.figlio("notifiche");
    for (const auto& v : voci)
        lista.figlio("notifica")
            .campo("seq", v.seq)
            .campo("extra", v.extra)
            .campo("testo", v.testo);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/push_feed.aspx",
                              .nome = "push_feed",
                              .gestore = pushFeed,
                              .limiti = {{"token", 512}}});
}  // namespace
}  // namespace tizzo::server
