#pragma once

#include <filesystem>
#include <memory>

#include "storage/storage.h"

struct sqlite3;

namespace tizzo::server {

// The SQLite engine: one connection, WAL journal, synchronous=FULL (a commit is on disk
// when `scrivi` returns), foreign keys on, a busy timeout so workers wait for each other.
class SqliteStorage : public Storage {
public:
    explicit SqliteStorage(const std::filesystem::path& file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    void leggi(const std::function<void(Transazione&)>& fn) override;
    void scrivi(const std::function<void(Transazione&)>& fn) override;
    // Online copy of the whole database into `dest` (consistent even while others write).
    void copiaIn(const std::filesystem::path& dest);

private:
    void transazione(const char* begin, const std::function<void(Transazione&)>& fn);
    sqlite3* db_ = nullptr;
};

}  // namespace tizzo::server
