#include <ostream>

#include "admin/verbo.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo&, ContestoAdmin& c) {
    c.db.leggi([&](Transazione& tx) {
        for (const auto& r : tx.esegui("SELECT id, datetime(created_at, 'unixepoch'), mail, "
                                       "subject, body FROM outbox ORDER BY id"))
            c.out << "#" << r.testo(0) << " " << r.testo(1) << " UTC\nTo: " << r.testo(2)
                  << "\nSubject: " << r.testo(3) << "\n\n"
                  << r.testo(4) << "\n\n";
    });
    return 0;
}
const VerboAdmin::Registra r(
    {"outbox",
     "usage: tizzo-server admin --db FILE outbox\n"
     "Lists the mail the service has to send (recovered nicknames), oldest first.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
