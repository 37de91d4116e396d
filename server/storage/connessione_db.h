#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "storage/storage.h"

namespace tizzo::server {

// What `--db` names: a postgresql:// or postgres:// connection string is a PostgreSQL
// database, anything else the path of a SQLite file.
bool ePostgres(std::string_view db);

// A PostgreSQL connection string as libpq takes it, without the service's own option
// `pool_mode=transaction` (the connections pass pgbouncer in transaction mode: no named
// statements).
struct ConnessionePostgres {
    std::string perLibpq;
    bool senzaNomi = false;
};
ConnessionePostgres leggiConnessionePostgres(const std::string& connessione);

// The connection string fit for a log line or a message: any password replaced by "***".
std::string senzaPassword(const std::string& db);

// The connection string without its password, and the password (percent-decoded), for a
// program that takes it from its environment (PGPASSWORD) rather than its command line.
struct Credenziali {
    std::string senza, password;
};
Credenziali separaPassword(const std::string& connessione);

// One connection of the engine `db` names; a read connection never writes.
std::unique_ptr<Storage> apriStorage(const std::string& db, bool lettura = false);

}  // namespace tizzo::server
