#include "core/orologio.h"

#include <ctime>

namespace tizzo::server {

std::int64_t leggiMeta(Transazione& tx, const char* chiave, std::int64_t fallback) {
    auto r = tx.una("SELECT value FROM meta WHERE key = ?", {std::string(chiave)});
    return r ? r->intero(0) : fallback;
}

void scriviMeta(Transazione& tx, const char* chiave, std::int64_t valore) {
    tx.esegui(
        "INSERT INTO meta (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = "
        "excluded.value",
        {std::string(chiave), valore});
}

std::int64_t Orologio::adesso(Transazione& tx) const {
    std::int64_t t = static_cast<std::int64_t>(std::time(nullptr));
    if (!diProva_) return t;
    // A test clock stands still: the moment the first test server started on this database,
    // plus what the operator advanced. Tests then see exact seconds on a loaded machine.
    return leggiMeta(tx, "clock_base", t) + leggiMeta(tx, "clock_offset");
}

void Orologio::annuncia(Storage& db) const {
    db.scrivi([&](Transazione& tx) {
        scriviMeta(tx, "test_clock", diProva_ ? 1 : 0);
        if (diProva_ && !tx.una("SELECT 1 FROM meta WHERE key = 'clock_base'"))
            scriviMeta(tx, "clock_base", static_cast<std::int64_t>(std::time(nullptr)));
    });
}

}  // namespace tizzo::server
