#pragma once

#include "core/configurazione.h"
#include "core/orologio.h"
#include "storage/storage.h"

namespace tizzo::server {

class Classifiche;
class Contatori;
class LimitiRichieste;

// What a handler works with. One per database worker thread: `db` is that thread's own
// connection; the rest is shared and thread-safe.
struct Servizi {
    Storage& db;
    const Orologio& orologio;
    const Configurazione& config;
    Classifiche& classifiche;
    LimitiRichieste& limiti;  // per client address: `limiti.consenti("closesfida", r.indirizzo)`
    Contatori& contatori;     // what is counted, not logged line by line
};

// What an I/O thread may answer from, without the database: state kept in memory and fed by
// the commits. Thread-safe.
struct Memoria {
    const Classifiche& classifiche;
};

}  // namespace tizzo::server
