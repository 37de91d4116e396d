#include "storage/connessione_db.h"

#include <cstdlib>

#include "storage/postgres_storage.h"
#include "storage/sqlite_storage.h"

namespace tizzo::server {

bool ePostgres(std::string_view db) {
    return db.starts_with("postgresql://") || db.starts_with("postgres://");
}

ConnessionePostgres leggiConnessionePostgres(const std::string& connessione) {
    ConnessionePostgres out;
    const auto domanda = connessione.find('?');
    if (domanda == std::string::npos) {
        out.perLibpq = connessione;
        return out;
    }
    // The query's pairs, ours taken out: libpq refuses a parameter it does not know.
    out.perLibpq = connessione.substr(0, domanda);
    std::string resto;
    std::size_t da = domanda + 1;
    while (da <= connessione.size()) {
        std::size_t a = connessione.find('&', da);
        if (a == std::string::npos) a = connessione.size();
        const std::string coppia = connessione.substr(da, a - da);
        if (coppia == "pool_mode=transaction")
            out.senzaNomi = true;
        else if (!coppia.empty() && !coppia.starts_with("pool_mode="))
            resto += (resto.empty() ? "" : "&") + coppia;
        da = a + 1;
    }
    if (!resto.empty()) out.perLibpq += "?" + resto;
    return out;
}

std::string senzaPassword(const std::string& db) {
    std::string out = db;
    // The user's password in a URI: scheme://user:password@host…
    if (const auto inizio = out.find("://"); inizio != std::string::npos) {
        const auto autorita = inizio + 3;
        const auto fine = out.find_first_of("/?#", autorita);
        const auto at = out.rfind('@', fine == std::string::npos ? out.size() : fine);
        if (at != std::string::npos && at > autorita) {
            const auto duepunti = out.find(':', autorita);
            if (duepunti != std::string::npos && duepunti < at)
                out.replace(duepunti + 1, at - duepunti - 1, "***");
        }
    }
    // password=… as a query parameter or a key=value pair.
    for (std::size_t p = out.find("password="); p != std::string::npos;
         p = out.find("password=", p + 1)) {
        const auto valore = p + 9;
        const auto fine = out.find_first_of("& ", valore);
        out.replace(valore, (fine == std::string::npos ? out.size() : fine) - valore, "***");
    }
    return out;
}

namespace {
std::string decodificaPercento(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            const std::string esadecimale = s.substr(i + 1, 2);
            char* fine = nullptr;
            const long v = std::strtol(esadecimale.c_str(), &fine, 16);
            if (fine && *fine == '\0') {
                out += static_cast<char>(v);
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}
}  // namespace

Credenziali separaPassword(const std::string& connessione) {
    Credenziali out{connessione, ""};
    std::string& s = out.senza;
    if (const auto inizio = s.find("://"); inizio != std::string::npos) {
        const auto autorita = inizio + 3;
        const auto fine = s.find_first_of("/?#", autorita);
        const auto at = s.rfind('@', fine == std::string::npos ? s.size() : fine);
        if (at != std::string::npos && at > autorita) {
            const auto duepunti = s.find(':', autorita);
            if (duepunti != std::string::npos && duepunti < at) {
                out.password = decodificaPercento(s.substr(duepunti + 1, at - duepunti - 1));
                s.erase(duepunti, at - duepunti);
            }
        }
    }
    if (const auto p = s.find("password="); p != std::string::npos) {
        auto fine = s.find_first_of("& ", p);
        if (fine == std::string::npos) fine = s.size();
        out.password = decodificaPercento(s.substr(p + 9, fine - p - 9));
        // The pair goes with one separator: the one before it, or after it when it is first.
        if (p > 0 && (s[p - 1] == '&' || s[p - 1] == ' '))
            s.erase(p - 1, fine - p + 1);
        else if (fine < s.size())
            s.erase(p, fine - p + 1);
        else
            s.erase(p > 0 && s[p - 1] == '?' ? p - 1 : p, fine);
    }
    return out;
}

std::unique_ptr<Storage> apriStorage(const std::string& db, bool lettura) {
    if (ePostgres(db))
        return std::make_unique<PostgresStorage>(
            db, lettura ? PostgresStorage::Accesso::Lettura : PostgresStorage::Accesso::Scrittura);
    return std::make_unique<SqliteStorage>(
        db, lettura ? SqliteStorage::Accesso::Lettura : SqliteStorage::Accesso::Scrittura);
}

}  // namespace tizzo::server
