/*
 * Serves the rules page of one contest, whose number is taken from the path. A well-formed number
 * with no contest behind it still gets a page, built without facts and sent with status 404. A
 * malformed name or number builds no page and leaves by an exception.
 */
#include "domain/concorsi.h"
#include "http/endpoint.h"
#include "http/parametri.h"
#include "pages/html_page.h"
#include "pages/legal_pages.h"

namespace tizzo::server {
namespace {

// "regolamento_" + the contest (or promotion) number + ".aspx".
Risposta regolamento(const Richiesta& r, Servizi& s) {
    constexpr std::string_view prefix = "/rovenza/regolamento_";
    std::string_view rest = std::string_view(r.percorso).substr(prefix.size());
    if (!rest.ends_with(".aspx")) throw Rifiuto("name");
    rest.remove_suffix(5);
    const auto number = intero(rest, 0, 1'000'000'000);
    // Each number has one accepted spelling: "0" and "7" pass, while "07" is refused for its
    // leading zero.
    if (!number || (rest.size() > 1 && rest[0] == '0')) throw Rifiuto("number");
    std::optional<ContestFacts> facts;
    s.db.leggi([&](Transazione& tx) {
        if (auto c = concorso(tx, *number))
            facts =
                ContestFacts{c->numero, static_cast<int>(c->tipo), c->inizio, c->fine, c->attivo};
    });
    return {facts ? 200 : 404, std::string(kPageContentType), regolamentoPage(*number, facts)};
}

const Endpoint::Registra reg({.percorso = "/rovenza/regolamento_",
                              .nome = "regolamento",
                              .gestore = regolamento,
                              .prefisso = true,
                              .xml = false,
                              .lettura = true});

}  // namespace
}  // namespace tizzo::server
