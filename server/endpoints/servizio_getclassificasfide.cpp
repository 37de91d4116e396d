#include <algorithm>

#include "domain/account.h"
#include "domain/challenge/challenges.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {

constexpr std::int64_t kMaxEntries = 100;

void entry(ElementoXml& rec, const ChallengeBoardEntry& e) {
    rec.campo("posizione", e.rank);
    rec.segnaposto();
    rec.campo("nick", e.nick);
    rec.campo("giocate", e.played);
    rec.campo("vinte", e.won);
    rec.campo("perse", e.lost);
    rec.campo("punti", e.points);
}

// The challenge board: played, won, lost and points (3 a win, 1 a loss played to the end),
// ranked by points, ties to who reached them first; `n` capped.
Risposta getclassificasfide(const Richiesta& r, Servizi& s) {
    // The client always sends both; `id` is empty for a player not signed in.
    if (!r.parametri.ha("n") || !r.parametri.ha("id")) throw Rifiuto("parameters");
    const auto n = intero(r.parametri.get("n"), 1, 1'000'000);
    if (!n) throw Rifiuto("parameters");
    const std::string idText = r.parametri.get("id");
    const auto player = idAccount(idText);
    if (!idText.empty() && !player) throw Rifiuto("parameters");
    ElementoXml x("classifica");
    expireChallengesDue(s.db, s.orologio);
    s.db.leggi([&](Transazione& tx) {
        auto& list = x.figlio("voci");
        for (const auto& e : challengeBoardTop(tx, std::min<std::int64_t>(*n, kMaxEntries)))
            entry(list.figlio("voce"), e);
        auto& own = x.figlio("mia");
        if (player) {
            if (auto a = leggiAccount(tx, *player))
                entry(own, challengeBoardOwn(tx, *player, a->nick));
        }
    });
    return rispostaXml(x.xml());
}

std::string negative() {
    ElementoXml x("classifica");
    x.figlio("voci");
    x.figlio("mia");
    return x.xml();
}

const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getclassificasfide.aspx",
                              .nome = "getclassificasfide",
                              .gestore = getclassificasfide,
                              .negativa = negative});

}  // namespace
}  // namespace tizzo::server
