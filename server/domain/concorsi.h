#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.h"

namespace tizzo::server {

struct Concorso {
    std::int64_t numero = 0;
    std::int64_t tipo = 0;     // 1 to 3
    std::string immagine;      // path inside the media folder
    std::string inizio, fine;  // "YYYY-MM-DD" or empty (open)
    bool attivo = false;
};

// The contest that runs now: started by the operator, not stopped, and today (service
// clock, UTC) within its dates.
std::optional<Concorso> concorsoInCorso(Transazione& tx, std::int64_t adesso);
// The number the promotions page shows: the running contest's, else the latest started, else 0.
std::int64_t numeroPromo(Transazione& tx, std::int64_t adesso);
std::optional<Concorso> concorso(Transazione& tx, std::int64_t numero);

// A path inside the media folder as the operator gives it: relative, no "..", plain
// characters only. Keeps what a picture request can reach inside that folder.
bool percorsoMediaValido(const std::string& p);

}  // namespace tizzo::server
