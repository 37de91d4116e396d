#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/storage.h"

struct pg_conn;

namespace tizzo::server {

// The PostgreSQL engine, one libpq connection. A write transaction runs at SERIALIZABLE and
// runs again, whole, when it loses a race (serialization failure 40001, deadlock 40P01, a
// unique key taken by a concurrent commit 23505), a bounded number of times; then it fails
// as a storage error. Reads run at REPEATABLE READ, read only: one snapshot, never a retry.
// Statements are prepared once per connection and text, `?` turned into `$n`; behind
// pgbouncer in transaction mode (`pool_mode=transaction` in the connection string) a
// connection of the server may change between transactions, so the statements are then
// sent unnamed with each call.
class PostgresStorage : public Storage {
public:
    enum class Accesso { Scrittura, Lettura };
    // `connessione`: a postgresql:// or postgres:// URI (or key=value string).
    explicit PostgresStorage(const std::string& connessione, Accesso accesso = Accesso::Scrittura);
    ~PostgresStorage() override;
    PostgresStorage(const PostgresStorage&) = delete;
    PostgresStorage& operator=(const PostgresStorage&) = delete;

    void leggi(const std::function<void(Transazione&)>& fn) override;
    void scrivi(const std::function<void(Transazione&)>& fn) override;
    // In autocommit (READ COMMITTED): an upsert's conflict waits for the row and then
    // updates the latest version, with no serialization failure to run it again.
    std::vector<Riga> istruzioneSola(std::string_view sql,
                                     const std::vector<Valore>& valori = {}) override;
    Motore motore() const override { return Motore::Postgres; }
    void bloccaSchema() override;
    void sbloccaSchema() override;

    // How often a write transaction ran again after losing a race, in this process.
    static std::uint64_t riesecuzioni();
    // Attempts of one write transaction before it fails.
    static constexpr int kTentativi = 12;

    struct Preparata {
        std::string nome;   // empty: sent unnamed
        std::string testo;  // with $n
    };

private:
    void comando(const char* sql);
    void verificaConnessione();
    struct Chiudi {
        void operator()(pg_conn* c) const;
    };
    std::unique_ptr<pg_conn, Chiudi> conn_;
    Accesso accesso_;
    bool senzaNomi_ = false;  // pgbouncer in transaction mode
    // Between bloccaSchema and sbloccaSchema: each write transaction takes the schema's
    // advisory lock (one of the transaction's, so it passes pgbouncer in any mode).
    bool schema_ = false;
    std::unordered_map<std::string, Preparata> preparate_;
};

// "?" placeholders as PostgreSQL's "$1", "$2", …; quoted text and identifiers are left alone.
std::string segnapostiPostgres(std::string_view sql);

}  // namespace tizzo::server
