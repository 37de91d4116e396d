#include "domain/push.h"
#include "feed/coda_push.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
struct Domanda {
    std::string token;
    std::int64_t dopo = 0;
};
std::optional<Domanda> leggiDomanda(const Parametri& p) {
    auto dopo = intero(p.get("after"), 0, 9'000'000'000'000'000'000LL);
    std::string token = p.get("token");
    if (token.empty() || !dopo) return std::nullopt;
    return Domanda{std::move(token), *dopo};
}

template <typename Voci>
Risposta risposta(const Voci& voci) {
    ElementoXml x("risposta");
    x.campo("esito", "True");
    auto& lista = x.figlio("notifiche");
    for (const auto& v : voci)
        lista.figlio("notifica").campo("seq", v.n).campo("extra", v.extra).campo("testo", v.testo);
    return rispostaXml(x.xml());
}

// The desktop's push channel: the device's pending pushes after `after` (those up to it were
// delivered and are dropped). An unknown token has an empty feed. Answered from the device's
// queue in memory when it is complete; the database answers otherwise and installs it.
std::optional<Risposta> pushFeedInMemoria(const Richiesta& r, const Memoria& m) {
    auto d = leggiDomanda(r.parametri);
    if (!d) return rispostaXml(rispostaEsito(false));
    if (!m.push) return std::nullopt;
    auto voci = m.push->leggi(d->token, d->dopo);
    if (!voci) return std::nullopt;
    return risposta(*voci);
}

Risposta pushFeed(const Richiesta& r, Servizi& s) {
    auto d = leggiDomanda(r.parametri);
    if (!d) return rispostaXml(rispostaEsito(false));
    const auto epoca = s.push ? s.push->primaDellaLettura() : 0;
    LettoPush letto;
    s.db.scrivi([&](Transazione& tx) { letto = leggiPush(tx, d->token, d->dopo); });
    std::vector<CodePush::Voce> voci;
    for (auto& v : letto.voci) voci.push_back({v.seq, std::move(v.extra), std::move(v.testo)});
    if (s.push)
        dopoIlCommit(s, [p = s.push, token = d->token, epoca, letto = std::move(letto), voci] {
            p->installa(token, epoca, letto.contatore, voci, letto.tutte);
        });
    return risposta(voci);
}
const Endpoint::Registra reg({.percorso = "/rovenza/push_feed.aspx",
                              .nome = "push_feed",
                              .gestore = pushFeed,
                              .limiti = {{"token", 512}},
                              .memoria = pushFeedInMemoria});
}  // namespace
}  // namespace tizzo::server
