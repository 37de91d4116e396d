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
    LimitiRichieste& limiti;  // per client address and rule (`core/limiti_richieste.h`)
    Contatori& contatori;     // what is counted, not logged line by line
};

}  // namespace tizzo::server
