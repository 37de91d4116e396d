/*
 * Runs storage transactions over one libpq connection. Reads and writes open a transaction, hand
 * the callback a PostgresTransazione and commit when it returns; an exception rolls back, and a
 * write lost to a race runs its callback again, so that callback must bear being repeated.
 * Statements get numbered parameters and are kept prepared in a map that outlives the
 * transactions. That map must match what the server session holds, so both are emptied together.
 */
#include "storage/postgres_storage.h"

#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "storage/connessione_db.h"

namespace tizzo::server {

namespace {

// Type ids of the built-in types (pg_type.oid) the rows are read by.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kNumeric = 1700;
// The advisory lock of the schema steps (any number, the same in every server).
constexpr long long kChiaveSchema = 0x7112'2070;

// Shared by all PostgresStorage objects of the process; relaxed order is enough because the count
// guards no other data.
std::atomic<std::uint64_t> riesecuzioniTotali{0};

// Owns one libpq result and frees it on every way out, exceptions included; a copy would free it
// twice.
struct Risultato {
    PGresult* r;
    explicit Risultato(PGresult* p) : r(p) {}
    ~Risultato() { PQclear(r); }
    Risultato(const Risultato&) = delete;
    Risultato& operator=(const Risultato&) = delete;
};

std::string primaRiga(const char* messaggio) {
    std::string m = messaggio ? messaggio : "?";
    if (auto a = m.find('\n'); a != std::string::npos) m.resize(a);
    return m;
}

// A failed command as the right exception: races run the transaction again.
[[noreturn]] void fallisci(PGconn* c, const PGresult* r, const char* cosa) {
    const char* stato = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const std::string codice = stato ? stato : "";
    const std::string m = std::string(cosa) + ": " +
                          primaRiga(r ? PQresultErrorMessage(r) : PQerrorMessage(c)) +
                          (codice.empty() ? "" : " [" + codice + "]");
    // Serialization failure, deadlock and unique violation. The last counts as a race because two
    // writers can both find a key absent and insert it; run again, the loser sees the winner's
    // row. A duplicate that is no race fails each time, until scrivi runs out of attempts.
    if (codice == "40001" || codice == "40P01" || codice == "23505") throw ErroreConcorrenza(m);
    throw ErroreStorage(m);
}

// A null result, which libpq returns when it cannot build one, has the status of a fatal error and
// so counts as failed.
bool riuscito(const PGresult* r) {
    const auto s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

Valore valoreDi(const PGresult* r, int riga, int col) {
    if (PQgetisnull(r, riga, col)) return std::monostate{};
    const char* t = PQgetvalue(r, riga, col);
    const Oid tipo = PQftype(r, col);
    if (tipo == kBool) return std::int64_t{t[0] == 't' ? 1 : 0};
    if (tipo == kInt8 || tipo == kInt2 || tipo == kInt4 || tipo == kOid || tipo == kNumeric) {
        // A sum of integers is a numeric: still a whole number when it has no point.
        char* fine = nullptr;
        // The whole text must be consumed: "42" becomes the integer 42, while "12.50" stops at the
        // point and is returned as text below.
        const long long v = std::strtoll(t, &fine, 10);
        if (fine && *fine == '\0') return static_cast<std::int64_t>(v);
    }
    return std::string(t, static_cast<std::size_t>(PQgetlength(r, riga, col)));
}

class PostgresTransazione : public Transazione {
public:
    PostgresTransazione(PGconn* c, bool senzaNomi,
                        std::unordered_map<std::string, PostgresStorage::Preparata>& preparate)
        : c_(c), senzaNomi_(senzaNomi), preparate_(preparate) {}

    std::vector<Riga> esegui(std::string_view sql, const std::vector<Valore>& valori) override {
        // The key holds the values' kinds: a statement's parameter types are fixed when it is
        // prepared (whole numbers are int8, text and null are left for the server to infer).
        std::string chiave(sql);
        // The zero byte parts the SQL from the kinds. The same query given 7 and then null ends in
        // "i" and then "n", so it is prepared twice.
        chiave += '\0';
        std::vector<Oid> tipi;
        std::vector<std::string> testi;
        std::vector<const char*> puntatori;
        tipi.reserve(valori.size());
        testi.reserve(valori.size());
        for (const auto& v : valori) {
            if (auto* i = std::get_if<std::int64_t>(&v)) {
                tipi.push_back(kInt8);
                testi.push_back(std::to_string(*i));
                chiave += 'i';
            } else if (auto* s = std::get_if<std::string>(&v)) {
                tipi.push_back(0);
                testi.push_back(*s);
                chiave += 't';
            } else {
                tipi.push_back(0);
                testi.emplace_back();
                chiave += 'n';
            }
        }
        // Pointers are taken once testi is full, so no later insertion can move the strings they
        // point into. A null pointer is SQL NULL; the empty text stored for it only keeps the
        // indexes aligned.
        for (std::size_t i = 0; i < valori.size(); ++i)
            puntatori.push_back(
                std::holds_alternative<std::monostate>(valori[i]) ? nullptr : testi[i].c_str());
        const auto& p = prepara(chiave, sql, tipi);
        const int n = static_cast<int>(valori.size());
        Risultato r(p.nome.empty() ? PQexecParams(c_, p.testo.c_str(), n, tipi.data(),
                                                  puntatori.data(), nullptr, nullptr, 0)
                                   : PQexecPrepared(c_, p.nome.c_str(), n, puntatori.data(),
                                                    nullptr, nullptr, 0));
        if (!riuscito(r.r)) fallisci(c_, r.r, ("statement " + p.testo.substr(0, 160)).c_str());
        const char* toccate = PQcmdTuples(r.r);
        // The count is an empty string for commands that have none, such as CREATE TABLE, and
        // becomes 0. A SELECT reports the rows it returned.
        modificate_ = toccate && *toccate ? std::atoll(toccate) : 0;
        std::vector<Riga> righe;
        const int nr = PQntuples(r.r), nc = PQnfields(r.r);
        righe.reserve(static_cast<std::size_t>(nr));
        for (int i = 0; i < nr; ++i) {
            Riga riga;
            riga.colonne.reserve(static_cast<std::size_t>(nc));
            for (int j = 0; j < nc; ++j) riga.colonne.push_back(valoreDi(r.r, i, j));
            righe.push_back(std::move(riga));
        }
        return righe;
    }
    std::int64_t modificate() const override { return modificate_; }
    Motore motore() const override { return Motore::Postgres; }
    // Change feeds: a row's position is its transaction's id; every transaction below the
    // snapshot's oldest running one has ended, so its rows are visible and final.
    std::string posizioneNuova(std::string_view) const override {
        return "pg_current_xact_id()::text::bigint";
    }
    std::string orizzonte(std::string_view) const override {
        // If transaction 100 still runs when 101 has committed, this gives 100. A reader that
        // stops below it leaves 101's rows for later, instead of moving past rows that 100 may yet
        // commit.
        return "pg_snapshot_xmin(pg_current_snapshot())::text::bigint";
    }
    // lastval() is the latest value this session drew from any sequence, so call it right after
    // the insert; it fails if the session has drawn none.
    std::int64_t ultimoId() const override {
        Risultato r(PQexec(c_, "SELECT lastval()"));
        if (!riuscito(r.r) || PQntuples(r.r) != 1) fallisci(c_, r.r, "lastval");
        return std::atoll(PQgetvalue(r.r, 0, 0));
    }

private:
    const PostgresStorage::Preparata& prepara(const std::string& chiave, std::string_view sql,
                                              const std::vector<Oid>& tipi) {
        if (auto it = preparate_.find(chiave); it != preparate_.end()) return it->second;
        // At 512 entries everything is dropped, the server's statements first, so a failed
        // DEALLOCATE leaves the map still true. Names then start again at t1. References returned
        // earlier die with the clear.
        if (preparate_.size() >= 512) {
            if (!senzaNomi_) {
                Risultato r(PQexec(c_, "DEALLOCATE ALL"));
                if (!riuscito(r.r)) fallisci(c_, r.r, "deallocate");
            }
            preparate_.clear();
        }
        // Names only grow until the map is emptied with the statements it names.
        PostgresStorage::Preparata p{senzaNomi_ ? "" : "t" + std::to_string(preparate_.size() + 1),
                                     segnapostiPostgres(sql)};
        if (!senzaNomi_) {
            Risultato r(PQprepare(c_, p.nome.c_str(), p.testo.c_str(),
                                  static_cast<int>(tipi.size()), tipi.data()));
            if (!riuscito(r.r)) fallisci(c_, r.r, ("prepare " + p.testo.substr(0, 160)).c_str());
        }
        // Stored only after the server accepted it, so the map never names a statement that failed
        // to prepare.
        return preparate_.emplace(chiave, std::move(p)).first->second;
    }

    PGconn* c_;
    bool senzaNomi_;
    std::unordered_map<std::string, PostgresStorage::Preparata>& preparate_;
    std::int64_t modificate_ = 0;
};

}  // namespace

// Numbers each ? outside quotes: "a = ? AND b = '?' AND c = ?" becomes "a = $1 AND b = '?' AND c =
// $2". A doubled quote inside a literal closes and reopens it at once, so it needs no case of its
// own.
std::string segnapostiPostgres(std::string_view sql) {
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    char virgolette = 0;  // inside '…' or "…"
    for (char c : sql) {
        if (virgolette) {
            if (c == virgolette) virgolette = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            virgolette = c;
            out += c;
        } else if (c == '?') {
            out += '$' + std::to_string(++n);
        } else {
            out += c;
        }
    }
    return out;
}

void PostgresStorage::Chiudi::operator()(pg_conn* c) const {
    PQfinish(c);
}

PostgresStorage::PostgresStorage(const std::string& connessione, Accesso accesso)
    : accesso_(accesso) {
    const auto opzioni = leggiConnessionePostgres(connessione);
    senzaNomi_ = opzioni.senzaNomi;
    // libpq returns an object even when connecting fails, and it must be released too; conn_ owns
    // it before the status is checked.
    conn_.reset(PQconnectdb(opzioni.perLibpq.c_str()));
    // The message names the host and the database, never the password.
    if (!conn_ || PQstatus(conn_.get()) != CONNECTION_OK)
        throw ErroreStorage("connect to " + senzaPassword(connessione) + ": " +
                            primaRiga(conn_ ? PQerrorMessage(conn_.get()) : "no memory"));
    // The server's notices ("already exists, skipping") are no news for the log.
    PQsetNoticeProcessor(
        conn_.get(), [](void*, const char*) {}, nullptr);
    if (PQsetClientEncoding(conn_.get(), "UTF8") != 0)
        throw ErroreStorage("connect: cannot use UTF-8");
}

PostgresStorage::~PostgresStorage() = default;

std::uint64_t PostgresStorage::riesecuzioni() {
    return riesecuzioniTotali.load(std::memory_order_relaxed);
}

void PostgresStorage::comando(const char* sql) {
    Risultato r(PQexec(conn_.get(), sql));
    if (!riuscito(r.r)) fallisci(conn_.get(), r.r, sql);
}

void PostgresStorage::verificaConnessione() {
    // A server restarted or a connection cut: one new connection, its statements prepared
    // again as they come.
    if (PQstatus(conn_.get()) == CONNECTION_OK) return;
    // The new session knows none of the old prepared statements; a name left in the map would be
    // executed without existing.
    preparate_.clear();
    PQreset(conn_.get());
    if (PQstatus(conn_.get()) != CONNECTION_OK)
        throw ErroreStorage("connection lost: " + primaRiga(PQerrorMessage(conn_.get())));
}

void PostgresStorage::leggi(const std::function<void(Transazione&)>& fn) {
    verificaConnessione();
    // One snapshot serves all the callback's queries, and the server refuses writes. Nothing is
    // retried here: an ErroreConcorrenza reaches the caller.
    comando("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    try {
        PostgresTransazione tx(conn_.get(), senzaNomi_, preparate_);
        fn(tx);
        comando("COMMIT");
    } catch (...) {
        // The outcome of ROLLBACK is ignored: on a dead connection it fails too, and the caller
        // needs the first exception.
        PQclear(PQexec(conn_.get(), "ROLLBACK"));
        throw;
    }
}

void PostgresStorage::scrivi(const std::function<void(Transazione&)>& fn) {
    if (accesso_ == Accesso::Lettura) throw ErroreStorage("write on a read connection");
    thread_local std::mt19937 rng{std::random_device{}()};
    for (int tentativo = 1;; ++tentativo) {
        verificaConnessione();
        try {
            if (schema_) {
                // The schema's lock first, then every statement with a snapshot of its own
                // (READ COMMITTED), so what the server before committed is seen here.
                comando("BEGIN ISOLATION LEVEL READ COMMITTED");
                const std::string blocco =
                    "SELECT pg_advisory_xact_lock(" + std::to_string(kChiaveSchema) + ")";
                comando(blocco.c_str());
            } else {
                // Concurrent writes must come out as if run one after another. The server may
                // refuse one as late as COMMIT, which is why that command is inside the try as
                // well.
                comando("BEGIN ISOLATION LEVEL SERIALIZABLE");
            }
            PostgresTransazione tx(conn_.get(), senzaNomi_, preparate_);
            fn(tx);
            comando("COMMIT");
            return;
        } catch (const ErroreConcorrenza& e) {
            PQclear(PQexec(conn_.get(), "ROLLBACK"));
            if (tentativo >= kTentativi)
                throw ErroreStorage(std::string("gave up after ") + std::to_string(kTentativi) +
                                    " attempts: " + e.what());
            riesecuzioniTotali.fetch_add(1, std::memory_order_relaxed);
            // A short random wait, longer each time, so that two losers do not meet again.
            std::uniform_int_distribution<int> attesa(0, 1 << std::min(tentativo, 8));
            // The first retry waits 0 to 2 units of 100 microseconds, the third 0 to 8; the bound
            // stops at 256 units, 25.6 ms.
            std::this_thread::sleep_for(std::chrono::microseconds(100 * attesa(rng)));
        } catch (...) {
            PQclear(PQexec(conn_.get(), "ROLLBACK"));
            throw;
        }
    }
}

// Sends no BEGIN, so the server commits the statement by itself. There is no retry: a lost race
// reaches the caller as ErroreConcorrenza.
std::vector<Riga> PostgresStorage::istruzioneSola(std::string_view sql,
                                                  const std::vector<Valore>& valori) {
    if (accesso_ == Accesso::Lettura) throw ErroreStorage("write on a read connection");
    verificaConnessione();
    PostgresTransazione tx(conn_.get(), senzaNomi_, preparate_);
    return tx.esegui(sql, valori);
}

// Only sets a flag. Each later scrivi takes the advisory lock and frees it when its transaction
// ends, so another server may get in between two steps; applicaMigrazioni therefore looks for the
// step's row inside the step's own transaction.
void PostgresStorage::bloccaSchema() {
    schema_ = true;
}

void PostgresStorage::sbloccaSchema() {
    schema_ = false;
}

}  // namespace tizzo::server
