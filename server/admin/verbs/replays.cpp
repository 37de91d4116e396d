/*
 * Prints recent replays as a tab-separated table for the admin command line. The registration at
 * the bottom ties the verb's name and help text to the handler, which settles the row count first,
 * then queries and prints inside one read callback.
 */
#include <ostream>

#include "admin/verbo.h"
#include "domain/replay/replay_results.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    std::int64_t n = 50;
    // Without --count the 50 above stands; a rejected value ends with status 2 before the database
    // is read.
    if (o.valore("count")) {
        const auto v = o.numero("count", 1, 10000, errore);
        if (!v) {
            c.err << errore << "\n";
            return 2;
        }
        n = *v;
    }
    // A missing score prints as "-", which keeps it distinct from a real 0.
    auto numero = [](const std::optional<std::int64_t>& v) {
        return v ? std::to_string(*v) : std::string("-");
    };
    c.out << "time\taccount\tkind\tclaimed\treplayed\tverdict\tcpu_ms\treason\n";
    c.db.leggi([&](Transazione& tx) {
        for (const auto& r : recentReplays(tx, n))
            c.out << r.at << "\t" << r.account << "\t" << r.kind << "\t" << numero(r.claimed)
                  << "\t" << numero(r.replayed) << "\t" << r.verdict << "\t" << r.cpuMs << "\t"
                  << (r.reason.empty() ? "-" : r.reason) << "\n";
    });
    return 0;
}
const VerboAdmin::Registra r(
    {"replays",
     "usage: tizzo-server admin --db FILE replays [--count N]\n"
     "Lists the latest replays of uploaded logs (50, or N), newest first: service time,\n"
     "account, kind (classic, made, closed), the score matched with it (claimed; - while\n"
     "none), the replay's score, verdict (verified, refused), CPU milliseconds, reason.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
