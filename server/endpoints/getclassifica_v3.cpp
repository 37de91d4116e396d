#include <string_view>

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

struct Domanda {
    std::int64_t numero = 0;
    std::size_t n = 0;
    std::optional<std::int64_t> id;
};

// The client always sends all three; `id` is empty for a player not signed in. Nothing when
// the request asks for no board (the empty one is the answer).
std::optional<Domanda> leggiDomanda(const Parametri& p) {
    if (!p.ha("n") || !p.ha("id") || !p.ha("concorso")) return std::nullopt;
    auto n = intero(p.get("n"), 1, 1'000'000);
    auto numero = intero(p.get("concorso"), 0, 1'000'000'000);
    Domanda d;
    if (!p.get("id").empty()) {
        d.id = idAccount(p.get("id"));
        if (!d.id) return std::nullopt;
    }
    if (!n || !numero) return std::nullopt;
    d.numero = *numero;
    d.n = static_cast<std::size_t>(std::min(*n, kMaxVoci));
    return d;
}

// The answer up to the own entry, and the rest: the first part is what the board keeps
// rendered.
constexpr std::string_view kChiusura = "</classifica>\n";
std::string inizio(const std::vector<Classifiche::VoceConNick>& primi) {
    ElementoXml x("classifica");
    auto& lista = x.figlio("voci");
    std::size_t rank = 0;
    for (const auto& v : primi) voce(lista.figlio("voce"), *v.nick, ++rank, v.voce.punteggio);
    std::string out = x.xml();
    out.resize(out.size() - kChiusura.size());
    return out;
}
Risposta risposta(const std::string& primi, const std::string& mioNick,
                  std::optional<std::size_t> rank, const std::optional<IndiceRank::Voce>& mia,
                  std::size_t totale) {
    std::string out;
    out.reserve(primi.size() + 128);
    out += primi;
    ElementoXml m("mia");
    if (rank && mia)
        voce(m, mioNick, *rank, mia->punteggio);
    else
        voce(m, mioNick, totale + 1, 0);
    m.scrivi(out);
    out += kChiusura;
    return rispostaXml(std::move(out));
}

// The general board (concorso 0) or a contest's: each player's best, ranks 1..k, and the
// asker's own entry (rank k + 1 and score 0 while he has none). No flag. Answered from
// memory on the I/O thread; a nickname not in memory sends it to the database.
std::optional<Risposta> classificaInMemoria(const Richiesta& r, const Memoria& m) {
    auto d = leggiDomanda(r.parametri);
    if (!d) return rispostaXml(vuota());
    if (!m.classifiche.fresche()) return std::nullopt;
    if (d->id && m.classifiche.proprioDalDatabase()) return std::nullopt;
    auto primi = m.classifiche.primiResi(d->numero, d->n, inizio);
    if (!primi) return std::nullopt;
    auto mia = m.classifiche.mia(d->numero, d->id.value_or(0));
    if (d->id && !mia.nick) return std::nullopt;
    return risposta(*primi, d->id ? *mia.nick : "", mia.rank, mia.voce, mia.totale);
}

Risposta classifica(const Richiesta& r, Servizi& s) {
    auto d = leggiDomanda(r.parametri);
    if (!d) return rispostaXml(vuota());
    s.classifiche.allinea(s.db);
    // The asker's own entry is exact: his row first, whichever instance stored it (the feed
    // brings the others' within about a second); then the page and the nicknames, in the one
    // transaction.
    Classifiche::Vista vista;
    std::unordered_map<std::int64_t, std::string> nick;
    s.db.leggi([&](Transazione& tx) {
        if (d->id)
            if (auto b = tx.una("SELECT b.score, b.reached_at, b.seq, a.house FROM best_scores b "
                                "JOIN accounts a ON a.id = b.account_id "
                                "WHERE b.account_id = ? AND b.contest = ?",
                                {*d->id, d->numero}))
                s.classifiche.aggiorna(d->numero, {*d->id, b->intero(0), b->intero(1), b->intero(2)},
                                       b->intero(3) != 0);
        vista = s.classifiche.leggi(d->numero, d->n, d->id);
        std::vector<std::int64_t> ids;
        for (const auto& v : vista.primi) ids.push_back(v.account);
        if (d->id) ids.push_back(*d->id);
        nick = ids.empty() ? decltype(nick){} : nickDi(tx, ids);
    });
    std::vector<Classifiche::VoceConNick> primi;
    for (const auto& v : vista.primi) primi.push_back({v, &nick[v.account]});
    std::string mioNick = d->id ? nick[*d->id] : "";
    return risposta(inizio(primi), mioNick, vista.rank, vista.mia, vista.totale);
}
const Endpoint::Registra reg({.percorso = "/rovenza/servizio_getclassifica_v3.aspx",
                              .nome = "getclassifica_v3",
                              .gestore = classifica,
                              .negativa = vuota,
                              .lettura = true,
                              .memoria = classificaInMemoria});
}  // namespace
}  // namespace tizzo::server
