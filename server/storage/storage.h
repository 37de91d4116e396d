#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tizzo::server {

// A value bound to a statement or read from a row. SQL text never carries outside input:
// every such value travels as one of these.
using Valore = std::variant<std::monostate, std::int64_t, std::string>;

struct Riga {
    std::vector<Valore> colonne;
    std::int64_t intero(std::size_t i) const;
    std::string testo(std::size_t i) const;
    bool nullo(std::size_t i) const;
};

// The engine behind a connection. The statements are the same on both; the schema steps'
// column types, the clock and the sequences differ (storage/migrazioni.h, core/orologio.h).
enum class Motore { Sqlite, Postgres };

// One open transaction. Statements are plain SQL with `?` placeholders; the engine binds the
// values itself.
class Transazione {
public:
    virtual ~Transazione() = default;
    // Runs a statement; returns the rows it produced (none for most writes).
    virtual std::vector<Riga> esegui(std::string_view sql,
                                     const std::vector<Valore>& valori = {}) = 0;
    // The first row, when there is one.
    std::optional<Riga> una(std::string_view sql, const std::vector<Valore>& valori = {});
    // Rows changed by the last write statement.
    virtual std::int64_t modificate() const = 0;
    virtual std::int64_t ultimoId() const = 0;
    virtual Motore motore() const { return Motore::Sqlite; }

    // Change feeds read by every instance (`feed/change_log.h`): the SQL expression of the
    // position a row of `tabella` written now takes, and of the horizon below which every
    // position is final (its transaction ended, its rows visible). A single writer's form by
    // default: one past the table's last position, so positions follow the commit order.
    virtual std::string posizioneNuova(std::string_view tabella) const {
        return "(SELECT COALESCE(MAX(pos), 0) + 1 FROM " + std::string(tabella) + ")";
    }
    virtual std::string orizzonte(std::string_view tabella) const {
        return posizioneNuova(tabella);
    }
};

// Thrown when the engine fails (disk full, corrupt file, busy beyond the timeout).
struct ErroreStorage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Thrown by domain code inside a transaction to roll it back with a refusal, not an error.
struct Rifiuto : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The storage engine of the service. One instance per thread that uses it: the engine may
// keep a connection of its own in it. `scrivi` commits when the function returns and rolls
// back when it throws; the commit is durable when `scrivi` returns.
class Storage {
public:
    virtual ~Storage() = default;
    virtual void leggi(const std::function<void(Transazione&)>& fn) = 0;
    virtual void scrivi(const std::function<void(Transazione&)>& fn) = 0;
    // One statement committed on its own, at once: for a count that no transaction may
    // hold back or run twice. By default a write transaction of its own.
    virtual std::vector<Riga> istruzioneSola(std::string_view sql,
                                             const std::vector<Valore>& valori = {}) {
        std::vector<Riga> righe;
        scrivi([&](Transazione& tx) { righe = tx.esegui(sql, valori); });
        return righe;
    }

    // Group commit: between `iniziaGruppo` and `confermaGruppo` every `leggi` and `scrivi` is
    // a savepoint of one write transaction (a failing one rolls back only its own part), and
    // nothing is durable before `confermaGruppo` returns. False when the engine has no groups.
    virtual bool iniziaGruppo() { return false; }
    // Commits the group; throws when it cannot (then nothing of it is stored).
    virtual void confermaGruppo() {}
    virtual void annullaGruppo() {}

    virtual Motore motore() const { return Motore::Sqlite; }
    // Held around bringing the schema up to date, outside any transaction, so that servers
    // starting together on one database apply each step once.
    virtual void bloccaSchema() {}
    virtual void sbloccaSchema() {}
};

// Thrown by an engine when a write transaction lost a race with a concurrent one (a
// serialization failure, a deadlock, a key taken meanwhile): the whole transaction may run
// again and will see the other's commit.
struct ErroreConcorrenza : ErroreStorage {
    using ErroreStorage::ErroreStorage;
};

}  // namespace tizzo::server
