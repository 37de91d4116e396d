/*
 * Starts a contest by checking every option first, then switching the active row in one write
 * transaction, and signalling the running servers after the commit. Nothing is written when an
 * option is refused, and those refusals return 2.
 */
#include <ostream>

#include "admin/verbo.h"
#include "core/orologio.h"
#include "domain/accounts.h"
#include "domain/classifiche.h"
#include "domain/concorsi.h"

namespace tizzo::server {
namespace {
int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    std::string errore;
    auto numero = o.numero("number", 1, 1'000'000'000, errore);
    // The type is read only when the number was good, so errore keeps the message about the first
    // bad option.
    auto tipo = numero ? o.numero("type", 1, 3, errore) : std::nullopt;
    auto immagine = o.valore("picture");
    if (!numero || !tipo) {
        c.err << errore << "\n";
        return 2;
    }
    if (!immagine || !percorsoMediaValido(*immagine)) {
        c.err << "--picture must name a .jpg inside the server's media folder (relative path, no "
                 "..)\n";
        return 2;
    }
    if (!immagineEsiste(c.media, *immagine, c.err)) return 2;
    // Either date may be left out; it is then stored as an empty string and skips the checks
    // below.
    std::string da = o.valore("from").value_or(""), a = o.valore("to").value_or("");
    for (auto* d : {&da, &a}) {
        if (d->empty()) continue;
        // The normalised form replaces what was typed, because the comparison below and the table
        // both need one fixed format.
        auto norm = dataNascita(*d, "9999-12-31");
        if (!norm) {
            c.err << "dates are YYYY-MM-DD: " << *d << "\n";
            return 2;
        }
        *d = *norm;
    }
    // Dates written YYYY-MM-DD sort as text in calendar order, so "2030-02-01" is before
    // "2030-11-01". Equal dates pass and give a contest of one day.
    if (!da.empty() && !a.empty() && a < da) {
        c.err << "--to is before --from\n";
        return 2;
    }
    // Stopping the old contest and starting the new one share a transaction, so no reader finds
    // two active or a gap between them.
    c.db.scrivi([&](Transazione& tx) {
        // One contest runs at a time.
        tx.esegui("UPDATE contests SET active = 0 WHERE active = 1");
        // Starting a number that already exists reuses its row: type, picture, dates and creation
        // time are replaced and it becomes active again.
        tx.esegui(
            "INSERT INTO contests (number, type, picture, starts, ends, active, created_at) "
            "VALUES (?, ?, ?, ?, ?, 1, ?) ON CONFLICT(number) DO UPDATE SET "
            "type = excluded.type, "
            "picture = excluded.picture, starts = excluded.starts, ends = excluded.ends, active = "
            "1, "
            "created_at = excluded.created_at",
            {*numero, *tipo, *immagine, da, a, oraDelDatabase(tx)});
    });
    // After the commit: a running server sees the change on its next poll.
    segnalaCambioAiServer(c);
    c.out << "contest " << *numero << " started (type " << *tipo << ")\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"contest start",
     "usage: tizzo-server admin --db DATABASE contest start --number N --type T --picture FILE\n"
     "                                  [--from YYYY-MM-DD --to YYYY-MM-DD]\n"
     "Starts contest N (type 1-3; 1 and 3 collect the players' contest data) and stops any\n"
     "other. FILE is the announcement picture, a path inside the server's --media folder,\n"
     "served as rovenza/promo/concorso_N.jpg. With dates the contest runs on those days\n"
     "only (service clock, UTC). Running servers see it on their next request.\n",
     {},
     esegui});
}  // namespace
}  // namespace tizzo::server
