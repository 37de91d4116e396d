#include "core/log.h"
#include "domain/punteggi.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
// A signed score; child 2 the player's level after it.
Risposta setPunteggio(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    int livello = 1;
    auto esito = registraPunteggio(
        s, {p.get("id"), p.get("punteggio"), p.get("key"), p.get("concorso")}, livello);
    if (esito != EsitoPunteggio::kAccettato) {
        logRifiuto(esito);
        return rispostaXml(rispostaEsito(false));
    }
    // An accepted score names its player and points (never the key): the operator sees
    // which players' games count.
    logRiga("score accepted: player " + p.get("id") + ", " + p.get("punteggio") + " points");
    ElementoXml x("risposta");
    x.campo("esito", "True").campo("livello", livello);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_setpunteggio_v3.aspx",
                              .nome = "setpunteggio_v3",
                              .gestore = setPunteggio});
}  // namespace
}  // namespace tizzo::server
