#include "domain/account.h"
#include "domain/classifiche.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {
namespace {
constexpr std::int64_t kMaxVoci = 100;

std::string vuota() {
    ElementoXml x("classifica");
    x.figlio("voci");
    return x.xml();
}

void voce(ElementoXml& v, const std::string& nick, std::size_t rank, std::int64_t punti) {
    v.segnaposto()
        .campo("nick", nick)
        .campo("rank", static_cast<long long>(rank))
        .campo("punteggio", punti);
}

// The general board (concorso 0) or a contest's: each player's best, ranks 1..k, and the
// asker's own entry (rank k + 1 and score 0 while he has none). No flag.
Risposta classifica(const Richiesta& r, Servizi& s) {
    const auto& p = r.parametri;
    // The client always sends all three; `id` is empty for a player not signed in.
    if (!p.ha("n") || !p.ha("id") || !p.ha("concorso")) return rispostaXml(vuota());
    auto n = intero(p.get("n"), 1, 1'000'000);
    auto numero = intero(p.get("concorso"), 0, 1'000'000'000);
    std::optional<std::int64_t> id;
    if (!p.get("id").empty()) {
        id = idAccount(p.get("id"));
        if (!id) return rispostaXml(vuota());
    }
    if (!n || !numero) return rispostaXml(vuota());
    s.classifiche.allinea(s.db);
    auto vista = s.classifiche.leggi(*numero, static_cast<std::size_t>(std::min(*n, kMaxVoci)), id);
    ElementoXml x("classifica");
    auto& lista = x.figlio("voci");
    // The nicknames of the page and the asker's.
    std::vector<std::int64_t> ids;
    for (const auto& v : vista.primi) ids.push_back(v.account);
    if (id) ids.push_back(*id);
    std::unordered_map<std::int64_t, std::string> nick;
    if (!ids.empty()) s.db.leggi([&](Transazione& tx) { nick = nickDi(tx, ids); });
    std::size_t rank = 0;
    for (const auto& v : vista.primi)
        voce(lista.figlio("voce"), nick[v.account], ++rank, v.punteggio);
    std::string mioNick = id ? nick[*id] : "";
    auto& mia = x.figlio("mia");
    if (vista.rank && vista.mia)
        voce(mia, mioNick, *vista.rank, vista.mia->punteggio);
    else
        voce(mia, mioNick, vista.totale + 1, 0);
    return rispostaXml(x.xml());
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getclassifica_v3.aspx",
                              .nome = "getclassifica_v3",
                              .gestore = classifica,
                              .negativa = vuota,
                              .lettura = true});
}  // namespace
}  // namespace tizzo::server
