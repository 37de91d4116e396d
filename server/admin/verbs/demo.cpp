#include <ctime>
#include <ostream>
#include <random>

#include "admin/verbo.h"
#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/punteggi.h"

namespace tizzo::server {
namespace {
// House players: marked in the database (house = 1), with nicknames that say so and an
// address of a reserved domain that no mail reaches.
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto n = o.numero("count", 1, 100'000, errore);
    if (!n) {
        c.err << errore << "\n";
        return 2;
    }
    std::mt19937_64 rng{std::random_device{}()};
    std::uniform_int_distribution<std::int64_t> punti(150, 2400), livello(1, 10);
    std::int64_t fatti = 0;
    c.db.scrivi([&](Transazione& tx) {
        auto base = tx.una("SELECT COUNT(*) FROM accounts WHERE house = 1")->intero(0);
        auto adesso = static_cast<std::int64_t>(std::time(nullptr));
        for (std::int64_t k = 1; fatti < *n; ++k) {
            std::string numero = std::to_string(base + k);
            DatiAccount d;
            d.mail = "casa" + numero + "@demo.invalid";
            d.nick = "Casa Rovenza " + numero;
            d.privacy1 = 1;
            std::int64_t id = 0;
            if (registraAccount(tx, d, adesso, id) != kOk) continue;
            auto p = punti(rng);
            tx.esegui("UPDATE accounts SET house = 1, level = ? WHERE id = ?", {livello(rng), id});
            tx.esegui("INSERT INTO score_submissions (account_id, score, at) VALUES (?, ?, ?)",
                      {id, p, adesso});
            tx.esegui(
                "INSERT INTO best_scores (account_id, contest, score, reached_at, seq) VALUES (?, "
                "0, ?, ?, ?)",
                {id, p, adesso, tx.ultimoId()});
            ++fatti;
        }
        segnalaCambioClassifiche(tx);
    });
    Classifiche::segnalaCambio(c.db.percorso().string());
    c.out << "added " << fatti << " house players\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"demo",
     "usage: tizzo-server admin --db FILE demo N\n"
     "Adds N house players (nicknames \"Casa Rovenza K\", marked house in `players`) with\n"
     "scores, so that boards and matchmaking are alive on a new machine.\n",
     {},
     esegui,
     {"count"}});
}  // namespace
}  // namespace tizzo::server
