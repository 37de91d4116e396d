#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "storage/storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tizzo::server {

// The SQLite engine: one connection, WAL journal, synchronous=FULL (a commit is on disk
// when `scrivi` returns), foreign keys on, a busy timeout so workers wait for each other.
// A read connection never writes (`scrivi` throws, the connection is query-only), so in
// WAL mode it never waits for a writer, of this process or another.
class SqliteStorage : public Storage {
public:
    enum class Accesso { Scrittura, Lettura };
    explicit SqliteStorage(const std::filesystem::path& file, Accesso accesso = Accesso::Scrittura);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    void leggi(const std::function<void(Transazione&)>& fn) override;
    void scrivi(const std::function<void(Transazione&)>& fn) override;
    bool iniziaGruppo() override;
    void confermaGruppo() override;
    void annullaGruppo() override;
    // Online copy of the whole database into `dest` (consistent even while others write).
    void copiaIn(const std::filesystem::path& dest);
    const std::filesystem::path& percorso() const { return file_; }

private:
    void transazione(const char* begin, const std::function<void(Transazione&)>& fn);
    void puntoDiSalvataggio(const std::function<void(Transazione&)>& fn);
    struct Chiudi {
        void operator()(sqlite3* db) const;
    };
    // Owned from the open on, so a constructor that throws half-way still closes it.
    std::unique_ptr<sqlite3, Chiudi> connessione_;
    sqlite3* db_ = nullptr;  // connessione_.get()
    Accesso accesso_;
    std::filesystem::path file_;
    bool gruppo_ = false;  // inside a group's transaction
    bool rotto_ = false;   // SQLite ended the group's transaction on an error
    // Prepared statements by their text, reused across transactions of this connection.
    std::unordered_map<std::string, sqlite3_stmt*> preparate_;
    // The savepoint of each part of a group, prepared once: parsing them was a tenth of a
    // part's work.
    struct Fisso {
        const char* sql;
        sqlite3_stmt* st = nullptr;
    };
    Fisso salva_{"SAVEPOINT parte"}, rilascia_{"RELEASE parte"}, torna_{"ROLLBACK TO parte"};
    void esegui(Fisso& f);
    bool prova(Fisso& f) noexcept;
};

}  // namespace tizzo::server
