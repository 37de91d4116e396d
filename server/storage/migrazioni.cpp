/*
 * Gathers the schema steps that static objects register during static initialisation and applies
 * the missing ones in id order. A step's statements and its row in schema_migrations commit
 * together, so a step that fails leaves no mark and is tried again by the next call.
 */
#include "storage/migrazioni.h"

#include <algorithm>

namespace tizzo::server {

namespace {
// Built on first use, so steps can register in whatever order the source files' static objects are
// constructed.
std::vector<Migrazione>& registro() {
    static std::vector<Migrazione> r;
    return r;
}
}  // namespace

Migrazione::Registra::Registra(std::string id, std::vector<std::string> istruzioni) {
    registro().push_back({std::move(id), std::move(istruzioni)});
}

std::vector<Migrazione> migrazioni() {
    auto r = registro();
    std::sort(r.begin(), r.end(),
              [](const Migrazione& a, const Migrazione& b) { return a.id < b.id; });
    return r;
}

int applicaMigrazioni(Storage& db) {
    db.scrivi([](Transazione& tx) {
        tx.esegui(
            "CREATE TABLE IF NOT EXISTS schema_migrations (id TEXT PRIMARY KEY, applied_at INTEGER "
            "NOT NULL)");
    });
    int fatte = 0;
    for (const auto& m : migrazioni()) {
        db.scrivi([&](Transazione& tx) {
            if (tx.una("SELECT 1 FROM schema_migrations WHERE id = ?", {m.id})) return;
            for (const auto& sql : m.istruzioni) tx.esegui(sql);
            tx.esegui(
                "INSERT INTO schema_migrations (id, applied_at) VALUES (?, strftime('%s','now'))",
                {m.id});
            ++fatte;
        });
    }
    return fatte;
}

}  // namespace tizzo::server
