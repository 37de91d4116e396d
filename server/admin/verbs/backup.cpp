#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <vector>

#include "admin/verbo.h"
#include "storage/connessione_db.h"
#include "storage/sqlite_storage.h"

namespace tizzo::server {
namespace {

// pg_dump of the major version the service is built for, else the one on the PATH.
std::string programmaPgDump() {
    if (const char* scelto = std::getenv("TIZZO_PG_DUMP"); scelto && *scelto) return scelto;
    const char* debian = "/usr/lib/postgresql/15/bin/pg_dump";
    return ::access(debian, X_OK) == 0 ? debian : "pg_dump";
}

// PostgreSQL's own dump (custom format, for pg_restore) of the running cluster's database:
// one consistent snapshot while the servers write. The arguments go as a vector, no shell;
// the password goes in the child's PGPASSWORD, never on its command line.
int dumpPostgres(const std::string& database, const std::string& dest, ContestoAdmin& c) {
    const auto credenziali = separaPassword(leggiConnessionePostgres(database).perLibpq);
    const std::string programma = programmaPgDump();
    std::vector<std::string> argv{programma, "--format=custom", "--no-password", "--file=" + dest,
                                  "--dbname=" + credenziali.senza};
    const pid_t pid = fork();
    if (pid < 0) {
        c.err << "backup: cannot start pg_dump\n";
        return 1;
    }
    if (pid == 0) {
        if (!credenziali.password.empty()) ::setenv("PGPASSWORD", credenziali.password.c_str(), 1);
        std::vector<char*> a;
        for (auto& s : argv) a.push_back(s.data());
        a.push_back(nullptr);
        ::execvp(a[0], a.data());
        _exit(127);
    }
    int stato = 0;
    while (::waitpid(pid, &stato, 0) < 0) {
    }
    if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
        std::error_code ec;
        std::filesystem::remove(dest, ec);
        c.err << "backup: pg_dump failed"
              << (WIFEXITED(stato) && WEXITSTATUS(stato) == 127 ? " (not found)" : "") << "\n";
        return 1;
    }
    return 0;
}

int esegui(const OpzioniVerbo& o, ContestoAdmin& c) {
    auto dest = o.valore("file");
    if (!dest) {
        c.err << "needs the target file\n";
        return 2;
    }
    std::error_code ec;
    if (std::filesystem::exists(*dest, ec)) {
        c.err << "the target exists; choose a new file\n";
        return 1;
    }
    if (ePostgres(c.database)) {
        if (int rc = dumpPostgres(c.database, *dest, c)) return rc;
    } else {
        auto* sqlite = dynamic_cast<SqliteStorage*>(&c.db);
        if (!sqlite) {
            c.err << "backup: not a SQLite database\n";
            return 1;
        }
        sqlite->copiaIn(*dest);
    }
    c.out << "backup written\n";
    return 0;
}
const VerboAdmin::Registra r(
    {"backup",
     "usage: tizzo-server admin --db DATABASE backup TARGET\n"
     "Copies the whole database into TARGET (a new file), consistent while the server runs.\n"
     "A SQLite file is copied; a PostgreSQL database is dumped by pg_dump in its custom format\n"
     "(restore it with pg_restore), while every server of the cluster runs.\n",
     {},
     esegui,
     {"file"}});
}  // namespace
}  // namespace tizzo::server
