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
    return diProva_ ? t + leggiMeta(tx, "clock_offset") : t;
}

void Orologio::annuncia(Storage& db) const {
    db.scrivi([&](Transazione& tx) { scriviMeta(tx, "test_clock", diProva_ ? 1 : 0); });
}

}  // namespace tizzo::server
