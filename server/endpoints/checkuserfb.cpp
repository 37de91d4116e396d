#include <atomic>

#include "core/address_limiter.h"
#include "core/log.h"
#include "domain/facebook.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
constexpr long long kMaxAmici = 500;
// A device asks when its player opens the Facebook friends; 30 lists in 10 minutes per
// address is far beyond that and keeps a lister to 30 × 500 ids.
constexpr int kListsPerAddress = 30;
constexpr std::int64_t kListsWindow = 600;
AddressLimiter lists(kListsPerAddress, kListsWindow);
std::atomic<long> limited{0};

// Which of the player's Facebook friends play: the body lists id1, name1, … and n, read as a
// form whatever the content type. Records: Facebook id, the name as Facebook gave it.
Risposta checkUserFb(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    auto n = intero(p.get("n"), 0, kMaxAmici);
    if (!n) return rispostaXml(rispostaEsito(false));
    ElementoXml x("risposta");
    x.campo("esito", "True");
    auto& lista = x.figlio("amici");
    bool ok = true;
    s.db.leggi([&](Transazione& tx) {
        if (!(ok = lists.take(r.indirizzo, s.orologio.adesso(tx)))) return;
        for (long long i = 1; i <= *n; ++i) {
            std::string id = p.get("id" + std::to_string(i));
            if (!facebookIdValido(id)) continue;
            if (!facebookCollegato(tx, id)) continue;
            lista.figlio("amico")
                .campo("idfb", id)
                .campo("nome", p.get("name" + std::to_string(i)));
        }
    });
    if (!ok) {
        const long k = ++limited;
        if (k <= 10 || (k & (k - 1)) == 0)
            logRiga("checkuserfb refused: rate limit (" + std::to_string(k) + " so far)");
        return rispostaXml(rispostaEsito(false));
    }
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_checkuserfb.aspx",
                              .nome = "checkuserfb",
                              .gestore = checkUserFb,
                              .accettaPost = true,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
