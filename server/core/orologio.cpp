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

std::int64_t prossimoNumero(Transazione& tx, const char* sequenza) {
    const std::string nome(sequenza);
    std::optional<Riga> r;
    if (tx.motore() == Motore::Postgres)
        r = tx.una("SELECT nextval(?)", {nome});
    else
        r = tx.una(
            "INSERT INTO meta (key, value) VALUES (?, 1) ON CONFLICT(key) DO UPDATE SET value = "
            "meta.value + 1 RETURNING value",
            {nome});
    if (!r) throw ErroreStorage("no next number");
    return r->intero(0);
}

std::int64_t oraDelDatabase(Transazione& tx) {
    // Several servers on one PostgreSQL database share its clock (the transaction's start);
    // a SQLite database has one server, on one host.
    if (tx.motore() == Motore::Postgres) {
        auto r = tx.una("SELECT CAST(floor(EXTRACT(EPOCH FROM now())) AS BIGINT)");
        if (r) return r->intero(0);
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Orologio::adesso(Transazione& tx) const {
    if (!diProva_) return oraDelDatabase(tx);
    // A test clock stands still: the moment the first test server started on this database,
    // plus what the operator advanced. Tests then see exact seconds on a loaded machine.
    auto base = tx.una("SELECT value FROM meta WHERE key = 'clock_base'");
    return (base ? base->intero(0) : oraDelDatabase(tx)) + leggiMeta(tx, "clock_offset");
}

void Orologio::annuncia(Storage& db) {
    bool diProva = false;
    db.scrivi([&](Transazione& tx) {
        if (diProva_) {
            scriviMeta(tx, "test_clock", 1);
            if (!tx.una("SELECT 1 FROM meta WHERE key = 'clock_base'"))
                scriviMeta(tx, "clock_base", oraDelDatabase(tx));
        }
        diProva = leggiMeta(tx, "test_clock") == 1;
    });
    diProva_ = diProva;
}

}  // namespace tizzo::server
