#pragma once

#include <cstdint>

#include "storage/storage.h"

namespace tizzo::server {

// The service's clock: integer epoch seconds, the database's own (PostgreSQL's now(), so
// every server of a cluster agrees; a SQLite database's one host's). A database on the test
// clock runs on a clock that stands still at the first test start on it (`meta.clock_base`)
// plus the offset `admin clock advance` raises (`meta.clock_offset`), read on every request,
// so a running server sees the jump at once.
class Orologio {
public:
    explicit Orologio(bool diProva) : diProva_(diProva) {}
    std::int64_t adesso(Transazione& tx) const;
    bool diProva() const { return diProva_; }
    // A server started with --test-clock puts the database on the test clock (`meta.test_clock`),
    // for good: one started without it does not take it off for the others. Either way the
    // server then runs on the clock the database is on. Called once, before serving.
    void annuncia(Storage& db);

private:
    bool diProva_;
};

// The database's time, without the test clock.
std::int64_t oraDelDatabase(Transazione& tx);

// Small integer values kept in `meta`.
std::int64_t leggiMeta(Transazione& tx, const char* chiave, std::int64_t fallback = 0);
void scriviMeta(Transazione& tx, const char* chiave, std::int64_t valore);

// The next number of a counter shared by every server of the database ("challenge_seq"):
// a PostgreSQL sequence, or on SQLite (one writer at a time) the `meta` row of that name
// raised in one statement. Numbers only grow; a rolled back one may be skipped.
std::int64_t prossimoNumero(Transazione& tx, const char* sequenza);

}  // namespace tizzo::server
