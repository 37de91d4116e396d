#include <ostream>

#include "admin/verbo.h"
#include "domain/classifiche.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo&, ContestoAdmin& c) {
    std::int64_t n = 0;
    c.db.scrivi([&](Transazione& tx) {
        tx.esegui("UPDATE contests SET active = 0 WHERE active = 1");
        n = tx.modificate();
    });
    // After the commit: a running server sees the change on its next poll.
    segnalaCambioAiServer(c);
    c.out << (n ? "contest stopped\n" : "no contest was running\n");
    return 0;
}
const VerboAdmin::Registra r(
    {"contest stop",
     "usage: tizzo-server admin --db DATABASE contest stop\n"
     "Stops the running contest. Its number stays the promotions number.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
