#include "core/limiti_richieste.h"
#include "domain/facebook.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
constexpr long long kMaxAmici = 500;

// Which of the player's Facebook friends play: the body lists id1, name1, … and n, read as a
// form whatever the content type. Records: Facebook id, the name as Facebook gave it.
Risposta checkUserFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    auto n = intero(p.get("n"), 0, kMaxAmici);
    if (!n) return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    x.campo("esito", "True");
    auto& lista = x.figlio("amici");
    s.db.leggi([&](Transazione& tx) {
        // Each list tells which of up to 500 Facebook ids play: the `checkuserfb` bucket keeps
        // a lister to a few lists per address.
        if (!s.limiti.consenti("checkuserfb", r.indirizzo, s.orologio.adesso(tx)))
            throw OltreIlLimite();
        for (long long i = 1; i <= *n; ++i) {
            std::string id = p.get("id" + std::to_string(i));
            if (!facebookIdValido(id)) continue;
            if (!facebookCollegato(tx, id)) continue;
            lista.figlio("amico")
                .campo("idfb", id)
                .campo("nome", p.get("name" + std::to_string(i)));
        }
    });
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_checkuserfb.aspx",
                              .nome = "checkuserfb",
                              .gestore = checkUserFb,
                              .accettaPost = true,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
