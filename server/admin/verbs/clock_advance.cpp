/*
 * Moves the test clock by adding seconds to the offset stored in the database. The offset adds up
 * over calls: 60 and then 30 on an offset of 0 leaves 90, and the total is what gets printed.
 */
#include <ostream>

#include "admin/verbo.h"
#include "core/orologio.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto secondi = o.numero("seconds", 0, 10LL * 365 * 86400, errore);
    if (!secondi) {
        c.err << errore << "\n";
        return 2;
    }
    bool ok = false;
    std::int64_t totale = 0;
    c.db.scrivi([&](Transazione& tx) {
        // Checked in the same transaction as the update; returning early writes nothing and leaves
        // ok false, which becomes status 1 after it.
        if (leggiMeta(tx, "test_clock") != 1) return;
        ok = true;
        totale = leggiMeta(tx, "clock_offset") + *secondi;
        scriviMeta(tx, "clock_offset", totale);
    });
    if (!ok) {
        c.err << "the server on this database was not started with --test-clock\n";
        return 1;
    }
    c.out << "clock offset now " << totale << " s\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"clock advance",
     "usage: tizzo-server admin --db DATABASE clock advance SECONDS\n"
     "Moves the service clock forward (tests only: the server must run with --test-clock).\n",
     {},
     esegui,
     {"seconds"}});
}  // namespace
}  // namespace tizzo::server
