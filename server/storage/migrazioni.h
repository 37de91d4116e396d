#pragma once

#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// One step of the schema. Steps are applied once each, in the order of their ids (compared
// as text, so "0100_contests" follows "0010_accounts"), and recorded in `schema_migrations`.
// Each domain keeps its steps in a file of its own under storage/migrations/ and registers
// them with a static `Migrazione::Registra` object; an applied step is never edited, a
// change is a new step.
struct Migrazione {
    std::string id;
    std::vector<std::string> istruzioni;

    struct Registra {
        Registra(std::string id, std::vector<std::string> istruzioni);
    };
};

// Every registered step, sorted by id.
std::vector<Migrazione> migrazioni();

// Applies the steps the database lacks, each in its own write transaction. Returns how many
// it applied.
int applicaMigrazioni(Storage& db);

}  // namespace tizzo::server
