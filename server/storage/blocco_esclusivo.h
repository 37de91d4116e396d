#pragma once

#include <filesystem>

namespace tizzo::server {

// The one server of a SQLite database: an exclusive flock on "FILE.lock" beside the
// database (its symlinks resolved, so two names of one file share the lock), held for the
// life of the object and dropped by the kernel however the process ends. The operator's
// command takes no lock: it is a short-lived writer that SQLite's own locks order against
// the server.
class BloccoEsclusivo {
public:
    // Throws std::runtime_error with a line for the operator when another process holds it.
    explicit BloccoEsclusivo(const std::filesystem::path& database);
    ~BloccoEsclusivo();
    BloccoEsclusivo(const BloccoEsclusivo&) = delete;
    BloccoEsclusivo& operator=(const BloccoEsclusivo&) = delete;

private:
    int fd_ = -1;
};

}  // namespace tizzo::server
