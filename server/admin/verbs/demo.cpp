/*
 * Fills a database with house players that already have a score. Levels are drawn first, then the
 * players, their submissions and their best scores are written in one transaction that also raises
 * the boards' generation. The signal to running servers follows the commit.
 */
#include <ctime>
#include <ostream>
#include <random>

#include "admin/verbo.h"
#include "domain/classifiche.h"
#include "domain/house_players.h"

namespace tizzo::server {
namespace {
// House players of random levels with scores on the general board.
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto n = o.numero("count", 1, 100'000, errore);
    if (!n) {
        c.err << errore << "\n";
        return 2;
    }
    std::mt19937_64 rng{std::random_device{}()};
    std::uniform_int_distribution<std::int64_t> punti(150, 2400);
    std::uniform_int_distribution<int> livello(1, 10);
    std::vector<int> livelli;
    // One level is drawn for each player, so the list is as long as the count asked for.
    for (long long k = 0; k < *n; ++k) livelli.push_back(livello(rng));
    std::size_t fatti = 0;
    c.db.scrivi([&](Transazione& tx) {
        auto adesso = static_cast<std::int64_t>(std::time(nullptr));
        const auto ids = addHousePlayers(tx, *n, livelli, adesso);
        for (const auto id : ids) {
            auto p = punti(rng);
            // The submission goes in first because its generated id is stored as seq in the best
            // score row.
            const auto seq = tx.una(
                "INSERT INTO score_submissions (account_id, score, at) VALUES (?, ?, ?) "
                "RETURNING id",
                {id, p, adesso});
            // Contest 0 is the general board. The plain INSERT relies on the accounts being new,
            // with no best score yet.
            tx.esegui(
                "INSERT INTO best_scores (account_id, contest, score, reached_at, seq) VALUES (?, "
                "0, ?, ?, ?)",
                {id, p, adesso, seq ? seq->intero(0) : 0});
        }
        fatti = ids.size();
        segnalaCambioClassifiche(tx);
    });
    segnalaCambioAiServer(c);
    c.out << "added " << fatti << " house players\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"demo",
     "usage: tizzo-server admin --db DATABASE demo N\n"
     "Adds N house players (nicknames \"Casa Rovenza K\", marked house in `players`) of\n"
     "random levels with scores, so that boards and matchmaking are alive on a new machine.\n",
     {},
     esegui,
     {"count"}});
}  // namespace
}  // namespace tizzo::server
