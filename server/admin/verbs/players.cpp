/*
 * Prints one tab-separated line for each account, all from a single query in a read transaction.
 */
#include <ostream>

#include "admin/verbo.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo&, ContestoAdmin& c) {
    c.db.leggi([&](Transazione& tx) {
        c.out << "id\tnick\tmail\tlevel\tbest\tdevices\thouse\n";
        // The contest test belongs in the join condition: in a WHERE it would drop accounts
        // without a general score. The cast to text lets COALESCE put an empty string in place of
        // a missing score, since PostgreSQL wants both of one type.
        for (const auto& r :
             tx.esegui("SELECT a.id, a.nick, a.mail, a.level, COALESCE(CAST(b.score AS TEXT), ''), "
                       "(SELECT COUNT(*) FROM device_tokens t WHERE t.account_id = a.id), a.house "
                       "FROM accounts a LEFT JOIN best_scores b ON b.account_id = a.id AND "
                       "b.contest = 0 ORDER BY a.created_at, a.id"))
            c.out << r.testo(0) << '\t' << r.testo(1) << '\t' << r.testo(2) << '\t' << r.testo(3)
                  << '\t' << r.testo(4) << '\t' << r.testo(5) << '\t'
                  << (r.intero(6) ? "house" : "") << '\n';
    });
    return 0;
}
const VerboAdmin::Registra r(
    {"players",
     "usage: tizzo-server admin --db DATABASE players\n"
     "Lists the accounts: id, nickname, e-mail, level, best score, devices, house mark.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
