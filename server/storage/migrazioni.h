#pragma once

#include <optional>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// One step of the schema. Steps are applied once each, in the order of their ids (compared
// as text, so "0100_contests" follows "0010_accounts"), and recorded in `schema_migrations`.
// Each domain keeps its steps in a file of its own under storage/migrations/ and registers
// them with a static `Migrazione::Registra` object; an applied step is never edited, a
// change is a new step.
//
// The statements are SQLite's column types over SQL both engines take. On PostgreSQL each
// INTEGER becomes a BIGINT and an INTEGER PRIMARY KEY AUTOINCREMENT an identity key. What
// only one engine can say is written twice, each form with the engine's prefix:
// "sqlite:…" runs only on SQLite, "postgres:…" only on PostgreSQL.
struct Migrazione {
    std::string id;
    std::vector<std::string> istruzioni;

    struct Registra {
        Registra(std::string id, std::vector<std::string> istruzioni);
    };
};

// A step's statement as the engine runs it; nothing when it is the other engine's.
std::optional<std::string> istruzionePer(const std::string& sql, Motore motore);

// Every registered step, sorted by id.
std::vector<Migrazione> migrazioni();

// Applies the steps the database lacks, each in its own write transaction, under the
// engine's schema lock. Returns how many it applied.
int applicaMigrazioni(Storage& db);

}  // namespace tizzo::server
