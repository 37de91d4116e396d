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
    auto n = intero(p.get("n").empty() ? "30" : p.get("n"), 1, 1'000'000);
    auto numero = intero(p.get("concorso").empty() ? "0" : p.get("concorso"), 0, 1'000'000'000);
    std::optional<std::int64_t> id;
    if (!p.get("id").empty()) id = idAccount(p.get("id"));
    if (!n || !numero) return rispostaXml(vuota());
    s.classifiche.allinea(s.db);
    auto vista = s.classifiche.leggi(*numero, static_cast<std::size_t>(std::min(*n, kMaxVoci)), id);
    ElementoXml x("classifica");
    auto& lista = x.figlio("voci");
    std::string mioNick;
    s.db.leggi([&](Transazione& tx) {
        std::size_t rank = 0;
        for (const auto& v : vista.primi) {
            auto nick = tx.una("SELECT nick FROM accounts WHERE id = ?", {v.account});
            voce(lista.figlio("voce"), nick ? nick->testo(0) : "", ++rank, v.punteggio);
        }
        if (id)
            if (auto nick = tx.una("SELECT nick FROM accounts WHERE id = ?", {*id}))
                mioNick = nick->testo(0);
    });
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
                              .negativa = vuota});
}  // namespace
}  // namespace tizzo::server
