#include "challenge/challenges.h"
#include "domain/account.h"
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
        auto row = tx.una("SELECT id, nick FROM accounts WHERE fb_id = ?", {fb});
        if (!row) throw Rifiuto("no such player");
        x.campo("esito", "True");
        x.campo("idutente", aliasMap(tx).facebookAliasFor(row->intero(0)));
        x.campo("nick", row->testo(1));
    });
    return rispostaXml(x.xml());
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getplayerfb.aspx",
                              .nome = "getplayerfb",
                              .gestore = getplayerfb,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server
