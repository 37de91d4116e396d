#pragma once

#include <string>
#include <vector>

#include "storage/connessione_db.h"

namespace tizzo::prova {

// The service's database as a test reads it, on either engine: a read connection of the
// service's own storage.
inline std::unique_ptr<server::Storage> apriDbDiProva(const std::string& db) {
    return server::apriStorage(db, true);
}

// The first column of the first row of `sql` as a whole number, or -1 when there is none.
inline long long valoreDb(const std::string& db, const std::string& sql) {
    long long v = -1;
    apriDbDiProva(db)->leggi([&](server::Transazione& tx) {
        auto r = tx.una(sql);
        if (r && !r->nullo(0)) v = r->intero(0);
    });
    return v;
}

// Every row of every table but the rate limits' buckets, as text: two dumps are equal when
// the database did not change.
inline std::string dumpDb(const std::string& db) {
    std::string out;
    try {
        apriDbDiProva(db)->leggi([&](server::Transazione& tx) {
            const bool pg = tx.motore() == server::Motore::Postgres;
            std::vector<std::string> tabelle;
            for (const auto& r : tx.esegui(
                     pg ? "SELECT table_name FROM information_schema.tables WHERE "
                          "table_schema = 'public' ORDER BY table_name"
                        : "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
                tabelle.push_back(r.testo(0));
            // The sequences, which SQLite keeps in a table.
            if (pg)
                for (const auto& r : tx.esegui("SELECT sequencename, last_value FROM pg_sequences "
                                               "ORDER BY sequencename"))
                    out += "[sequence " + r.testo(0) + "] " + r.testo(1) + "\n";
            for (const auto& t : tabelle) {
                // The rate limits' buckets, in memory on SQLite: what requests spent, no data.
                if (t == "rate_limits") continue;
                out += "[" + t + "]\n";
                for (const auto& r : tx.esegui("SELECT * FROM \"" + t + "\" ORDER BY 1")) {
                    for (std::size_t c = 0; c < r.colonne.size(); ++c)
                        out += (r.nullo(c) ? std::string("NULL") : r.testo(c)) + "|";
                    out += '\n';
                }
            }
        });
    } catch (const std::exception& e) {
        return std::string("cannot read: ") + e.what();
    }
    return out;
}

}  // namespace tizzo::prova
