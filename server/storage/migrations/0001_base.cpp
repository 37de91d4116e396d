#include "storage/migrazioni.h"

namespace tizzo::server {
namespace {
// Service-wide values (clock offset of a test server, change counters the operator bumps).
const Migrazione::Registra base(
    "0001_base", {
                     "CREATE TABLE meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                 });
}  // namespace
}  // namespace tizzo::server
