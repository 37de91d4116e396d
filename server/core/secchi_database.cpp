#include "core/secchi_database.h"

#include <vector>

namespace tizzo::server {

namespace {

// A statement and its values, written in text order.
struct Sql {
    std::string testo;
    std::vector<Valore> valori;
    Sql& operator<<(std::string_view t) {
        testo += t;
        return *this;
    }
    // A number as a placeholder the engine reads as a double.
    Sql& numero(Valore v) {
        testo += "CAST(? AS DOUBLE PRECISION)";
        valori.push_back(std::move(v));
        return *this;
    }
    Sql& valore(Valore v) {
        testo += '?';
        valori.push_back(std::move(v));
        return *this;
    }
};

Valore intero(double v) {
    return static_cast<std::int64_t>(v);
}

// The time a statement works at: the caller's seconds, or the database's own clock (a
// PostgreSQL cluster's one clock; SQLite, one process, falls back on this host's).
void ora(Sql& q, Motore motore, std::optional<std::int64_t> secondi) {
    if (secondi) {
        q.numero(*secondi);
    } else if (motore == Motore::Postgres) {
        q << "CAST(EXTRACT(EPOCH FROM clock_timestamp()) AS DOUBLE PRECISION)";
    } else {
        q.numero(static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count()));
    }
}

// What the bucket row `b` holds at the time `adesso` (an SQL expression): refilled by the
// time since it was seen, never beyond `quante`; a clock that went back refills nothing.
void pieno(Sql& q, std::string_view adesso, double quante, double secondi) {
    auto ricarica = [&] {
        q << "(b.tokens + (CASE WHEN " << adesso << " > b.seen_at THEN " << adesso
          << " - b.seen_at ELSE 0 END) * ";
        q.numero(intero(quante)) << " / ";
        q.numero(intero(secondi)) << ")";
    };
    q << "(CASE WHEN ";
    ricarica();
    q << " > ";
    q.numero(intero(quante)) << " THEN ";
    q.numero(intero(quante)) << " ELSE ";
    ricarica();
    q << " END)";
}

}  // namespace

SecchiDatabase::SecchiDatabase(std::unique_ptr<Storage> db) : db_(std::move(db)) {}

bool SecchiDatabase::prendi(std::string_view regola, double quante, double secondi,
                            std::string_view indirizzo, std::optional<std::int64_t> adesso,
                            bool spendi) {
    std::lock_guard lock(m_);
    const Motore motore = db_->motore();
    Sql q;
    if (!spendi) {
        // The bucket's content now; no row is a full bucket.
        q << "SELECT CASE WHEN ";
        pieno(q, "t.ora", quante, secondi);
        q << " >= 1 THEN 1 ELSE 0 END FROM rate_limits b, (SELECT ";
        ora(q, motore, adesso);
        q << " AS ora) t WHERE b.rule = ";
        q.valore(std::string(regola)) << " AND b.address = ";
        q.valore(std::string(indirizzo));
        const auto righe = db_->istruzioneSola(q.testo, q.valori);
        return righe.empty() || righe[0].intero(0) == 1;
    }
    // One statement: a new bucket gives its first; a known one, refilled to now, gives one
    // when it holds one, and `taken` says which (every SET reads the row as it was).
    q << "INSERT INTO rate_limits AS b (rule, address, tokens, seen_at, taken) VALUES (";
    q.valore(std::string(regola)) << ", ";
    q.valore(std::string(indirizzo)) << ", ";
    q.numero(intero(quante)) << " - 1, ";
    ora(q, motore, adesso);
    q << ", 1) ON CONFLICT (rule, address) DO UPDATE SET tokens = CASE WHEN ";
    pieno(q, "EXCLUDED.seen_at", quante, secondi);
    q << " >= 1 THEN ";
    pieno(q, "EXCLUDED.seen_at", quante, secondi);
    q << " - 1 ELSE ";
    pieno(q, "EXCLUDED.seen_at", quante, secondi);
    q << " END, seen_at = CASE WHEN EXCLUDED.seen_at > b.seen_at THEN EXCLUDED.seen_at ELSE "
         "b.seen_at END, taken = CASE WHEN ";
    pieno(q, "EXCLUDED.seen_at", quante, secondi);
    q << " >= 1 THEN 1 ELSE 0 END RETURNING taken";
    const auto righe = db_->istruzioneSola(q.testo, q.valori);
    const bool preso = !righe.empty() && righe[0].intero(0) == 1;

    // A bucket idle for its whole window is full again: its row says nothing a missing one
    // does not.
    const auto qui = std::chrono::steady_clock::now();
    auto [it, nuova] = potate_.try_emplace(std::string(regola), qui);
    if (nuova || qui - it->second >= kPotatura) {
        it->second = qui;
        Sql p;
        p << "DELETE FROM rate_limits WHERE rule = ";
        p.valore(std::string(regola)) << " AND seen_at < ";
        ora(p, motore, adesso);
        p << " - ";
        p.numero(intero(secondi));
        db_->istruzioneSola(p.testo, p.valori);
    }
    return preso;
}

}  // namespace tizzo::server
