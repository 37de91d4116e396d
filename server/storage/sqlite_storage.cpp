/*
 * Runs SQL over one SQLite connection, binding values as parameters and copying rows out as
 * integers, texts and nulls. `leggi` and `scrivi` wrap the caller's function in a transaction of
 * its own or, while a group is open, in a savepoint of the group's transaction. Either way the
 * function gets a transaction object that borrows the connection and its statement cache. A group
 * runs from `iniziaGruppo` through its parts to `confermaGruppo` or `annullaGruppo`, with `rotto_`
 * and SQLite's autocommit flag telling whether its transaction still exists.
 */
#include "storage/sqlite_storage.h"

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace tizzo::server {

// Text is read by its leading number: "12abc" gives 12, while "abc" or a number too large for 64
// bits gives 0. A 0 can therefore also mean null, unreadable or past the last column; `nullo`
// tells the first and last of these apart from a real 0.
std::int64_t Riga::intero(std::size_t i) const {
    if (i >= colonne.size()) return 0;
    if (auto* v = std::get_if<std::int64_t>(&colonne[i])) return *v;
    if (auto* s = std::get_if<std::string>(&colonne[i])) {
        try {
            return std::stoll(*s);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

std::string Riga::testo(std::size_t i) const {
    if (i >= colonne.size()) return "";
    if (auto* s = std::get_if<std::string>(&colonne[i])) return *s;
    if (auto* v = std::get_if<std::int64_t>(&colonne[i])) return std::to_string(*v);
    return "";
}

bool Riga::nullo(std::size_t i) const {
    return i >= colonne.size() || std::holds_alternative<std::monostate>(colonne[i]);
}

// The statement runs to its end and all its rows are collected before the first is kept, so a
// query that may match many rows needs its own LIMIT 1.
std::optional<Riga> Transazione::una(std::string_view sql, const std::vector<Valore>& valori) {
    auto righe = esegui(sql, valori);
    if (righe.empty()) return std::nullopt;
    return std::move(righe.front());
}

namespace {

// SQLite keeps only the connection's latest error, so call this before anything else uses the
// handle.
[[noreturn]] void fallisci(sqlite3* db, const char* cosa) {
    throw ErroreStorage(std::string(cosa) + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

class SqliteTransazione : public Transazione {
public:
    SqliteTransazione(sqlite3* db, std::unordered_map<std::string, sqlite3_stmt*>& preparate)
        : db_(db), preparate_(preparate) {}

    std::vector<Riga> esegui(std::string_view sql, const std::vector<Valore>& valori) override {
        sqlite3_stmt* st = prepara(sql);
        // Reset on the way out, whatever happens: a statement left mid-step would hold its
        // read snapshot.
        struct Fine {
            sqlite3_stmt* s;
            ~Fine() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } fine{st};
        // SQLite reads an unbound parameter as NULL, so without this check a missing value would
        // run silently as a null.
        if (static_cast<std::size_t>(sqlite3_bind_parameter_count(st)) != valori.size())
            throw ErroreStorage("prepare: wrong number of values");
        for (std::size_t i = 0; i < valori.size(); ++i) {
            int idx = static_cast<int>(i) + 1;
            int rc = SQLITE_OK;
            if (auto* v = std::get_if<std::int64_t>(&valori[i]))
                rc = sqlite3_bind_int64(st, idx, *v);
            else if (auto* s = std::get_if<std::string>(&valori[i]))
                rc = sqlite3_bind_text(st, idx, s->data(), static_cast<int>(s->size()),
                                       SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(st, idx);
            if (rc != SQLITE_OK) fallisci(db_, "bind");
        }
        std::vector<Riga> righe;
        for (;;) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fallisci(db_, "step");
            Riga r;
            int n = sqlite3_column_count(st);
            r.colonne.reserve(static_cast<std::size_t>(n));
            for (int c = 0; c < n; ++c) {
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        r.colonne.emplace_back(
                            static_cast<std::int64_t>(sqlite3_column_int64(st, c)));
                        break;
                    case SQLITE_NULL:
                        r.colonne.emplace_back(std::monostate{});
                        break;
                    default: {
                        // Floats and blobs land here too: 2.5 comes out as "2.5". The text is
                        // fetched before its byte count because the conversion can change the
                        // length; using the count keeps zero bytes inside the text.
                        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                        r.colonne.emplace_back(std::string(
                            t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(st, c))));
                    }
                }
            }
            righe.push_back(std::move(r));
        }
        return righe;
    }
    // A SELECT leaves this count as it was, so read it straight after the write it belongs to.
    std::int64_t modificate() const override { return sqlite3_changes64(db_); }
    // An INSERT that adds no row leaves the previous id here.
    std::int64_t ultimoId() const override { return sqlite3_last_insert_rowid(db_); }

private:
    sqlite3_stmt* prepara(std::string_view sql) {
        std::string chiave(sql);
        auto it = preparate_.find(chiave);
        if (it != preparate_.end()) return it->second;
        // The 513th distinct text empties the whole cache first. No statement is in use at that
        // point: `esegui` prepares before it steps, and keeps no pointer after it returns.
        if (preparate_.size() >= 512) {
            for (auto& [k, v] : preparate_) sqlite3_finalize(v);
            preparate_.clear();
        }
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            fallisci(db_, "prepare");
        }
        // Text holding only blanks or comments prepares without error but yields no statement.
        if (!st) throw ErroreStorage("prepare: empty statement");
        preparate_.emplace(std::move(chiave), st);
        return st;
    }

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*>& preparate_;
};

// Also used for the BEGIN statements, whose failures therefore carry the "setup: " prefix too.
void pragma(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string m = err ? err : "?";
        sqlite3_free(err);
        throw ErroreStorage(std::string("setup: ") + m);
    }
}

}  // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& file, Accesso accesso)
    : accesso_(accesso), file_(file) {
    // SQLite's memory statistics take one process-wide mutex on every allocation, which
    // serializes the database workers; nothing here reads them. Set before the first open.
    static const bool sinStatistiche = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)sinStatistiche;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Even a failed open hands back a handle to close.
    connessione_.reset(db_);
    if (rc != SQLITE_OK)
        throw ErroreStorage(std::string("open: ") + (db_ ? sqlite3_errmsg(db_) : "no memory"));
    sqlite3_busy_timeout(db_, 10000);
    if (accesso_ == Accesso::Lettura) {
        // The journal mode is the writers' to set (it stays in the file).
        pragma(db_, "PRAGMA query_only=ON");
        return;
    }
    pragma(db_, "PRAGMA journal_mode=WAL");
    pragma(db_, "PRAGMA synchronous=FULL");
    pragma(db_, "PRAGMA foreign_keys=ON");
    // A writer's statements touch rows all over the file (a score: the player's account, his
    // submissions, his best): a 64 MiB page cache keeps most of what a group touches from
    // being read from the file again. Pages are taken only as they are used.
    pragma(db_, "PRAGMA cache_size=-65536");
}

// Prepares on first use and keeps the statement; after a failed prepare `st` is null again, so the
// next call retries. It reports failure by its result because the rollback path calls it while
// another exception is being handled.
bool SqliteStorage::prova(Fisso& f) noexcept {
    if (!f.st && sqlite3_prepare_v3(db_, f.sql, -1, SQLITE_PREPARE_PERSISTENT, &f.st, nullptr) !=
                     SQLITE_OK) {
        sqlite3_finalize(f.st);
        f.st = nullptr;
        return false;
    }
    const int rc = sqlite3_step(f.st);
    sqlite3_reset(f.st);
    return rc == SQLITE_DONE;
}

void SqliteStorage::esegui(Fisso& f) {
    if (!prova(f)) fallisci(db_, f.sql);
}

// Members are destroyed after this body, so `connessione_` closes the database once the statements
// are gone.
SqliteStorage::~SqliteStorage() {
    // A connection with statements left open would not close (and its memory would stay).
    for (auto* f : {&salva_, &rilascia_, &torna_}) sqlite3_finalize(f->st);
    for (auto& [sql, st] : preparate_) sqlite3_finalize(st);
    preparate_.clear();
}

void SqliteStorage::Chiudi::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteStorage::transazione(const char* begin, const std::function<void(Transazione&)>& fn) {
    // Outside the try: when BEGIN fails there is no transaction to undo.
    pragma(db_, begin);
    try {
        SqliteTransazione tx(db_, preparate_);
        fn(tx);
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            fallisci(db_, "commit");
    } catch (...) {
        // A failed COMMIT can leave the transaction open, while some errors have already ended it.
        // Autocommit is off only in the first case, and only then is there something to roll back.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void SqliteStorage::puntoDiSalvataggio(const std::function<void(Transazione&)>& fn) {
    // Some errors (a full disk, an I/O error) end the whole transaction: what follows must
    // not run outside it, where each savepoint would commit on its own.
    if (rotto_ || sqlite3_get_autocommit(db_)) {
        rotto_ = true;
        throw ErroreStorage("group transaction lost");
    }
    esegui(salva_);
    try {
        SqliteTransazione tx(db_, preparate_);
        fn(tx);
        esegui(rilascia_);
    } catch (...) {
        if (sqlite3_get_autocommit(db_)) {
            rotto_ = true;
        } else {
            // ROLLBACK TO undoes the part but leaves its savepoint on the stack; the RELEASE that
            // follows removes it. Their results are ignored so that the caller gets the original
            // exception.
            prova(torna_);
            prova(rilascia_);
        }
        throw;
    }
}

bool SqliteStorage::iniziaGruppo() {
    if (accesso_ == Accesso::Lettura) return false;
    pragma(db_, "BEGIN IMMEDIATE");
    gruppo_ = true;
    rotto_ = false;
    return true;
}

void SqliteStorage::confermaGruppo() {
    if (!gruppo_) return;
    if (rotto_ || sqlite3_get_autocommit(db_)) {
        annullaGruppo();
        throw ErroreStorage("group transaction lost");
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The error is thrown first and the rollback done in the handler, because the ROLLBACK
        // would replace the connection's error message. The group is closed on failure too, so a
        // new one can begin.
        try {
            fallisci(db_, "commit");
        } catch (...) {
            annullaGruppo();
            throw;
        }
    }
    gruppo_ = false;
}

void SqliteStorage::annullaGruppo() {
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    gruppo_ = false;
    rotto_ = false;
}

void SqliteStorage::leggi(const std::function<void(Transazione&)>& fn) {
    // In a group a read sees what earlier parts wrote, though none of it is committed yet.
    if (gruppo_) return puntoDiSalvataggio(fn);
    transazione("BEGIN", fn);
}

void SqliteStorage::scrivi(const std::function<void(Transazione&)>& fn) {
    if (accesso_ == Accesso::Lettura) throw ErroreStorage("write on a read connection");
    if (gruppo_) return puntoDiSalvataggio(fn);
    // IMMEDIATE takes the write lock up front, so a busy database waits here (busy timeout)
    // instead of failing half-way through the transaction.
    transazione("BEGIN IMMEDIATE", fn);
}

// Overwrites whatever database `dest` holds. A step copies at most 256 pages, then pauses 5 ms:
// 1000 pages take steps of 256, 256, 256 and 232, with three pauses. Busy and locked results are
// retried without limit.
void SqliteStorage::copiaIn(const std::filesystem::path& dest) {
    sqlite3* out = nullptr;
    if (sqlite3_open(dest.c_str(), &out) != SQLITE_OK) {
        sqlite3_close(out);
        throw ErroreStorage("backup: cannot open the target");
    }
    sqlite3_backup* b = sqlite3_backup_init(out, "main", db_, "main");
    if (!b) {
        std::string m = sqlite3_errmsg(out);
        sqlite3_close(out);
        throw ErroreStorage("backup: " + m);
    }
    int rc;
    while ((rc = sqlite3_backup_step(b, 256)) == SQLITE_OK || rc == SQLITE_BUSY ||
           rc == SQLITE_LOCKED)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    sqlite3_backup_finish(b);
    bool ok = rc == SQLITE_DONE;
    // Finishing the backup leaves its error on the target connection, so the message is copied
    // after that and before the close.
    std::string m = ok ? "" : sqlite3_errmsg(out);
    sqlite3_close(out);
    if (!ok) throw ErroreStorage("backup: " + m);
}

}  // namespace tizzo::server
