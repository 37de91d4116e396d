#include "core/log.h"
#include "domain/account.h"
#include "domain/punteggi.h"
#include "endpoints/common/replay_check.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The submission's fields as numbers; the refusal when one is not what the game sends.
EsitoPunteggio leggiInvio(const Parametri& p, Invio& invio) {
    const auto id = idAccount(p.get("id"));
    const auto numero = intero(p.get("concorso"), 0, 1'000'000'000);
    if (!id || !numero) return EsitoPunteggio::kSconosciuto;
    const std::string testo = p.get("punteggio");
    const auto punti = intero(testo, 0, kPunteggioMassimo);
    if (!punti) return EsitoPunteggio::kFuoriLimiti;
    // The key covers the canonical text: "0100" or "+100" sign something the game never sends.
    if (testo != std::to_string(*punti)) return EsitoPunteggio::kFirma;
    invio = {*id, *punti, p.get("key"), *numero};
    return EsitoPunteggio::kAccettato;
}

// A signed score; child 2 the player's level after it.
Risposta setPunteggio(const Richiesta& r, Servizi& s) {
    Invio invio;
    int livello = 1;
    auto esito = leggiInvio(r.parametri, invio);
    if (esito == EsitoPunteggio::kAccettato) esito = registraPunteggio(s, invio, livello);
    if (esito != EsitoPunteggio::kAccettato) {
        logRifiuto(esito);
        return rispostaXml(rispostaEsito(false));
    }
    // An accepted score names its player and points (never the key): the operator sees
    // which players' games count.
    logRiga("score accepted: player " + std::to_string(invio.account) + ", " +
            std::to_string(invio.punteggio) + " points");
    ElementoXml x("risposta");
    x.campo("esito", "True").campo("livello", livello);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_setpunteggio_v3.aspx",
                              .nome = "setpunteggio_v3",
                              .gestore = setPunteggio,
                              .attesa = waitForReplayOf("id")});
}  // namespace
}  // namespace tizzo::server
