#pragma once

#include <cstdint>

#include "storage/storage.h"

namespace tizzo::server {

// The service's clock: integer epoch seconds. A server started with --test-clock runs on a
// clock that stands still at the first test start on its database (`meta.clock_base`) plus
// the offset `admin clock advance` raises (`meta.clock_offset`), read on every request, so a
// running server sees the jump at once.
class Orologio {
public:
    explicit Orologio(bool diProva) : diProva_(diProva) {}
    std::int64_t adesso(Transazione& tx) const;
    bool diProva() const { return diProva_; }
    // Records in the database whether the running server accepts clock changes.
    void annuncia(Storage& db) const;

private:
    bool diProva_;
};

// Small integer values kept in `meta`.
std::int64_t leggiMeta(Transazione& tx, const char* chiave, std::int64_t fallback = 0);
void scriviMeta(Transazione& tx, const char* chiave, std::int64_t valore);

}  // namespace tizzo::server
