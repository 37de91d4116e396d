#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// The options of one verb: `--name value` pairs and bare flags (`--all`).
class OpzioniVerbo {
public:
    // False (with a message) on something that is not an option, or an option without value.
    // Bare words fill `posizionali` in order (`backup FILE`: "file").
    bool leggi(const std::vector<std::string>& args, const std::vector<std::string>& flag,
               const std::vector<std::string>& posizionali, std::string& errore);
    std::optional<std::string> valore(const std::string& nome) const;
    bool flag(const std::string& nome) const { return flag_.count(nome) != 0; }
    // The whole number given with `nome`, refused outside [min, max].
    std::optional<long long> numero(const std::string& nome, long long min, long long max,
                                    std::string& errore) const;

private:
    std::map<std::string, std::string> valori_;
    std::map<std::string, bool> flag_;
};

struct ContestoAdmin {
    Storage& db;
    std::string database;  // what --db named: a SQLite file or a PostgreSQL connection string
    std::ostream& out;
    std::ostream& err;
    std::filesystem::path media;  // the server's pictures (--media, else media beside the db)
};

// Whether `nome` is a regular file under `cartella`; says which picture is missing otherwise.
bool immagineEsiste(const std::filesystem::path& cartella, const std::string& nome,
                    std::ostream& err);

// One verb of `tizzo-server admin`, registered from its own file:
//   const VerboAdmin::Registra r({"contest stop", "usage…", {}, esegui});
struct VerboAdmin {
    std::string nome;                 // one or two words, e.g. "contest start"
    std::string aiuto;                // usage and description, printed by --help
    std::vector<std::string> flag{};  // options that take no value
    std::function<int(const OpzioniVerbo&, ContestoAdmin&)> esegui{};  // exit status
    std::vector<std::string> posizionali{};  // names of the bare arguments, in order

    struct Registra {
        explicit Registra(VerboAdmin v);
    };
};

std::vector<const VerboAdmin*> verbiAdmin();

// `tizzo-server admin --db FILE VERB …`; argv[0] is "admin".
int mainAdmin(int argc, char** argv);

// Tells a running server that scores changed behind its back, so it reloads its boards.
void segnalaCambioClassifiche(Transazione& tx);
// After the commit of such a change: touches the signal file beside a SQLite database (the
// servers of a PostgreSQL database read the contest from the database, and the boards'
// generation from `meta`).
void segnalaCambioAiServer(const ContestoAdmin& c);

}  // namespace tizzo::server
