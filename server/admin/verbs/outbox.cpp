/*
 * Prints the stored mails as readable text, each with its number, time, recipient, subject and
 * body. It only reads: the rows stay in the outbox, so a second run prints them again.
 */
#include <ctime>
#include <ostream>
#include <string>

#include "admin/verbo.h"

namespace tizzo::server {
namespace {
// "YYYY-MM-DD HH:MM:SS" of an epoch second, in UTC.
std::string oraUtc(std::int64_t secondi) {
    const auto t = static_cast<std::time_t>(secondi);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // The formatted time takes 19 characters and a terminator for four-digit years. Second 0 gives
    // "1970-01-01 00:00:00".
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

int esegui(const OpzioniVerbo&, ContestoAdmin& c) {
    c.db.leggi([&](Transazione& tx) {
        for (const auto& r : tx.esegui("SELECT id, created_at, mail, "
                                       "subject, body FROM outbox ORDER BY id"))
            c.out << "#" << r.testo(0) << " " << oraUtc(r.intero(1)) << " UTC\nTo: " << r.testo(2)
                  << "\nSubject: " << r.testo(3) << "\n\n"
                  << r.testo(4) << "\n\n";
    });
    return 0;
}
const VerboAdmin::Registra r(
    {"outbox",
     "usage: tizzo-server admin --db DATABASE outbox\n"
     "Lists the mail the service has to send (recovered nicknames), oldest first.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
