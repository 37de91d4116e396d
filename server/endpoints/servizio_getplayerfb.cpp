#include "domain/challenge/challenges.h"
#include "domain/facebook.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

// The player linked to a Facebook friend's id. The request names no viewer, so the answer
// carries the Facebook alias, which every player's challenge maps back.
Risposta getplayerfb(const Richiesta& r, Servizi& s) {
    const std::string fb = r.parametri.get("iduserfb");
    if (fb.empty()) throw Rifiuto("parameters");
    ElementoXml x("risposta");
    s.db.leggi([&](Transazione& tx) {
        auto a = accountDaFacebook(tx, fb);
        if (!a) throw Rifiuto("no such player");
        x.campo("esito", "True");
        x.campo("idutente", aliasMap(tx).facebookAliasFor(a->id));
        x.campo("nick", a->nick);
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getplayerfb.aspx",
                              .nome = "getplayerfb",
                              .gestore = getplayerfb,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server
