#pragma once

#include <cstdint>

#include "storage/storage.h"

namespace tizzo::server {

// The service's clock: integer epoch seconds. A server started with --test-clock adds the
// offset kept in the database (`meta.clock_offset`), which `admin clock advance` raises, so
// a running server sees the jump on its next request.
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
