/*
 * Queues a push for one player from the command line. The options are checked first, then the
 * account is looked up and the push queued in one write transaction, and the running servers are
 * signalled after the commit.
 */
#include "domain/push.h"

#include <ostream>

#include "admin/verbo.h"
#include "domain/account.h"
#include "domain/classifiche.h"
#include "http/parametri.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    auto id = idAccount(o.valore("player").value_or(""));
    auto extra = o.valore("extra");
    auto testo = o.valore("text");
    if (!id || !extra || !testo) {
        c.err << "needs --player ID --extra E --text TEXT\n";
        return 2;
    }
    // The extra may be empty but the text may not, and both must pass testoValido.
    if (extra->size() > 16 || testo->empty() || testo->size() > 200 || !testoValido(*testo) ||
        !testoValido(*extra)) {
        c.err << "--extra is up to 16 characters, --text 1 to 200 (UTF-8)\n";
        return 2;
    }
    bool trovato = false;
    std::int64_t dispositivi = 0;
    c.db.scrivi([&](Transazione& tx) {
        // Looking the account up in the same transaction tells an unknown player, status 1, from a
        // known one for whom the count is 0, which still returns 0.
        if (!leggiAccount(tx, *id)) return;
        trovato = true;
        dispositivi = pushTo(tx, *id, *extra, *testo);
    });
    if (!trovato) {
        c.err << "no such player\n";
        return 1;
    }
    // The running service's device queues in memory read the database until they have it.
    segnalaCambioAiServer(c);
    c.out << "queued for " << dispositivi << " device(s)\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"push",
     "usage: tizzo-server admin --db DATABASE push --player ID --extra E --text TEXT\n"
     "Queues a push for every device of the player (\"extra\" 1-3 challenge news, 4 coupons).\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
