#include <algorithm>
#include <iostream>
#include <memory>

#include "admin/verbo.h"
#include "core/orologio.h"
#include "http/parametri.h"
#include "storage/migrazioni.h"

namespace tizzo::server {

namespace {
std::vector<std::unique_ptr<VerboAdmin>>& registro() {
    static std::vector<std::unique_ptr<VerboAdmin>> r;
    return r;
}

void uso(std::ostream& o) {
    o << "usage: tizzo-server admin --db FILE VERB [options]\n"
         "       tizzo-server admin VERB --help\n\nverbs:\n";
    for (const auto* v : verbiAdmin()) o << "  " << v->nome << "\n";
}
}  // namespace

VerboAdmin::Registra::Registra(VerboAdmin v) {
    registro().push_back(std::make_unique<VerboAdmin>(std::move(v)));
}

std::vector<const VerboAdmin*> verbiAdmin() {
    std::vector<const VerboAdmin*> out;
    for (const auto& v : registro()) out.push_back(v.get());
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->nome < b->nome; });
    return out;
}

bool OpzioniVerbo::leggi(const std::vector<std::string>& args, const std::vector<std::string>& flag,
                         const std::vector<std::string>& posizionali, std::string& errore) {
    std::size_t posizione = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!a.starts_with("--") && posizione < posizionali.size()) {
            valori_[posizionali[posizione++]] = a;
            continue;
        }
        if (!a.starts_with("--") || a.size() < 3) {
            errore = "unexpected argument: " + a;
            return false;
        }
        std::string nome = a.substr(2);
        if (std::find(flag.begin(), flag.end(), nome) != flag.end()) {
            flag_[nome] = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            errore = "option " + a + " needs a value";
            return false;
        }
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

void segnalaCambioClassifiche(Transazione& tx) {
    scriviMeta(tx, "boards_generation", leggiMeta(tx, "boards_generation") + 1);
}

int mainAdmin(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string db;
    std::vector<std::string> resto;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db" && i + 1 < args.size() && db.empty())
            db = args[++i];
        else
            resto.push_back(args[i]);
    }
    if (resto.empty() || resto[0] == "--help" || resto[0] == "-h") {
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
    std::vector<std::string> opzioni(resto.begin() + static_cast<long>(parole), resto.end());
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
        std::cerr << "missing --db FILE\n";
        return 2;
    }
    try {
        SqliteStorage storage(db);
        applicaMigrazioni(storage);
        ContestoAdmin ctx{storage, std::cout, std::cerr};
        return verbo->esegui(op, ctx);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace tizzo::server
