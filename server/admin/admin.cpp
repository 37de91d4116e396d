/*
 * Runs the admin command line: it takes the database and media options out of the words, finds the
 * verb the remaining words name, parses that verb's options and calls it with an open, migrated
 * storage. Verbs enter one shared registry through Registra objects built during static
 * initialisation, so they are in place before mainAdmin looks them up. Usage errors give status 2
 * and an exception gives 1; otherwise the verb's own status is returned. The helpers that verbs
 * share, for pictures and for telling servers about changes, are here too.
 */
#include <algorithm>
#include <iostream>
#include <memory>

#include "admin/verbo.h"
#include "core/file_media.h"
#include "core/orologio.h"
#include "domain/classifiche.h"
#include "http/parametri.h"
#include "storage/connessione_db.h"
#include "storage/migrazioni.h"

namespace tizzo::server {

namespace {
std::vector<std::unique_ptr<VerboAdmin>>& registro() {
    // Built on first use, so a Registra in another file can register whatever order the files are
    // initialised in. The unique_ptr keeps each verb at a fixed address while the vector grows,
    // which the raw pointers given out by verbiAdmin rely on.
    static std::vector<std::unique_ptr<VerboAdmin>> r;
    return r;
}

// The first sentence of a verb's help, after its usage lines: what the verb does.
std::string sommario(const std::string& aiuto) {
    std::string testo;
    std::size_t da = 0;
    while (da < aiuto.size()) {
        std::size_t a = aiuto.find('\n', da);
        if (a == std::string::npos) a = aiuto.size();
        const std::string riga = aiuto.substr(da, a - da);
        da = a + 1;
        // Usage lines may go on over several lines, and the continuations are recognised by their
        // leading space. A description line must therefore not begin with a space, or it is left
        // out of the summary.
        if (riga.starts_with("usage:") || riga.starts_with(" ")) continue;
        testo += (testo.empty() ? "" : " ") + riga;
    }
    // A full stop ends the sentence only before a space or at the end of the text, so the one
    // inside "a.jpg" does not cut it short.
    for (std::size_t i = 0; i < testo.size(); ++i)
        if (testo[i] == '.' && (i + 1 == testo.size() || testo[i + 1] == ' '))
            return testo.substr(0, i + 1);
    return testo;
}

void uso(std::ostream& o) {
    o << "usage: tizzo-server admin --db DATABASE [--media DIR] VERB [options]\n"
         "       tizzo-server admin VERB --help\n"
         "  --db     the server's SQLite file or PostgreSQL connection string (postgresql://…)\n"
         "  --media  the pictures' folder of the server (default: media beside a SQLite file)\n"
         "\nverbs:\n";
    // The longest name sets the column: with a longest name of 13 letters, "demo" gets 13 + 2 - 4
    // = 11 spaces.
    std::size_t largo = 0;
    for (const auto* v : verbiAdmin()) largo = std::max(largo, v->nome.size());
    for (const auto* v : verbiAdmin())
        o << "  " << v->nome << std::string(largo + 2 - v->nome.size(), ' ') << sommario(v->aiuto)
          << "\n";
}
}  // namespace

VerboAdmin::Registra::Registra(VerboAdmin v) {
    registro().push_back(std::make_unique<VerboAdmin>(std::move(v)));
}

std::vector<const VerboAdmin*> verbiAdmin() {
    std::vector<const VerboAdmin*> out;
    for (const auto& v : registro()) out.push_back(v.get());
    // Registration order depends on how the files are initialised, so sorting keeps the help
    // listing stable.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->nome < b->nome; });
    return out;
}

bool OpzioniVerbo::leggi(const std::vector<std::string>& args, const std::vector<std::string>& flag,
                         const std::vector<std::string>& posizionali, std::string& errore) {
    std::size_t posizione = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Positional words and named options end in the same map, so `demo 5` and `demo --count 5`
        // read alike. Once the positional names are used up, a further bare word is refused below.
        if (!a.starts_with("--") && posizione < posizionali.size()) {
            valori_[posizionali[posizione++]] = a;
            continue;
        }
        if (!a.starts_with("--") || a.size() < 3) {
            errore = "unexpected argument: " + a;
            return false;
        }
        std::string nome = a.substr(2);
        // Only names the verb declares as flags stand alone; any other option takes the word after
        // it.
        if (std::find(flag.begin(), flag.end(), nome) != flag.end()) {
            flag_[nome] = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            errore = "option " + a + " needs a value";
            return false;
        }
        // The next word is the value even if it starts with "--", and a repeated option keeps its
        // last value.
        valori_[nome] = args[++i];
    }
    return true;
}

std::optional<std::string> OpzioniVerbo::valore(const std::string& nome) const {
    auto it = valori_.find(nome);
    if (it == valori_.end()) return std::nullopt;
    return it->second;
}

std::optional<long long> OpzioniVerbo::numero(const std::string& nome, long long min, long long max,
                                              std::string& errore) const {
    // An absent option is an error here, so a verb uses this for numbers it requires and valore
    // for optional ones.
    auto v = valore(nome);
    if (!v) {
        errore = "missing --" + nome;
        return std::nullopt;
    }
    auto n = intero(*v, min, max);
    if (!n)
        errore = "--" + nome + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max);
    return n;
}

bool immagineEsiste(const std::filesystem::path& cartella, const std::string& nome,
                    std::ostream& err) {
    // The same reading the service does when it serves it, so a link or a FIFO is refused here
    // and not only when a phone asks.
    if (leggiFileMedia(cartella, nome, kMassimoImmagineMedia)) return true;
    const auto file = cartella / nome;
    err << "--picture " << nome << ": no such picture at " << file.string()
        << " (put it there first; --media DIR names the server's media folder)\n";
    return false;
}

void segnalaCambioAiServer(const ContestoAdmin& c) {
    if (!ePostgres(c.database)) Classifiche::segnalaCambio(c.database);
}

void segnalaCambioClassifiche(Transazione& tx) {
    // Raised inside the caller's transaction, so the new generation is committed together with the
    // scores it announces.
    scriviMeta(tx, "boards_generation", leggiMeta(tx, "boards_generation") + 1);
}

int mainAdmin(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string db, media;
    std::vector<std::string> resto;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Both options may stand anywhere among the words, before or after the verb. A second
        // --db, or one with nothing after it, stays in resto and is left to the verb's own
        // parsing.
        if (args[i] == "--db" && i + 1 < args.size() && db.empty())
            db = args[++i];
        else if (args[i] == "--media" && i + 1 < args.size() && media.empty())
            media = args[++i];
        else
            resto.push_back(args[i]);
    }
    if (resto.empty() || resto[0] == "--help" || resto[0] == "-h") {
        // Help that was asked for goes to standard output with status 0; a call without words is a
        // mistake, so it goes to standard error with 2.
        uso(resto.empty() ? std::cerr : std::cout);
        return resto.empty() ? 2 : 0;
    }
    // The longest verb name that the words begin with ("contest start" before "contest").
    const VerboAdmin* verbo = nullptr;
    std::size_t parole = 0;
    for (const auto* v : verbiAdmin()) {
        std::size_t n = v->nome.find(' ') == std::string::npos ? 1 : 2;
        if (resto.size() < n) continue;
        std::string nome = n == 1 ? resto[0] : resto[0] + " " + resto[1];
        if (nome == v->nome && n > parole) {
            verbo = v;
            parole = n;
        }
    }
    if (!verbo) {
        std::cerr << "unknown verb: " << resto[0] << "\n";
        uso(std::cerr);
        return 2;
    }
    // For `contest start --number 4`, parole is 2 and the options begin at --number.
    std::vector<std::string> opzioni(resto.begin() + static_cast<long>(parole), resto.end());
    // Looked for before the options are parsed and --db is required, so a verb's help needs no
    // database.
    for (const auto& o : opzioni)
        if (o == "--help" || o == "-h") {
            std::cout << verbo->aiuto;
            return 0;
        }
    OpzioniVerbo op;
    std::string errore;
    if (!op.leggi(opzioni, verbo->flag, verbo->posizionali, errore)) {
        std::cerr << errore << "\n" << verbo->aiuto;
        return 2;
    }
    if (db.empty()) {
        std::cerr << "missing --db DATABASE\n";
        return 2;
    }
    // A connection string has no parent folder to derive the default from, so PostgreSQL uses
    // "media" under the working directory. For SQLite, data/x.db gives data/media below.
    if (media.empty() && ePostgres(db)) media = "media";
    try {
        // Migrations run before the verb, so its SQL meets the current schema; a failure in either
        // step is reported by the catch with status 1.
        const auto storage = apriStorage(db);
        applicaMigrazioni(*storage);
        // The server's media folder, where play.sh keeps it: beside the database.
        const std::filesystem::path cartella =
            media.empty() ? std::filesystem::path(db).parent_path() / "media"
                          : std::filesystem::path(media);
        ContestoAdmin ctx{*storage, db, std::cout, std::cerr, cartella};
        return verbo->esegui(op, ctx);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace tizzo::server
