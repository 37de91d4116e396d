#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// The change feed every instance applies to what it keeps in memory (ranks, nicknames,
// device push queues). Rows are written by the transaction that makes the change, so a row
// exists exactly when its change committed; each instance reads them by position from a
// cursor up to the engine's horizon (`Transazione::orizzonte`), so none committed late is
// skipped. A row may be read twice or out of commit order: every consumer applies it
// idempotently.
struct Cambio {
    enum class Tipo : char {
        Migliore = 'S',  // a new best score: account, contest, score, reached_at, seq, house, nick
        Rimosso = 'R',   // the account left every board for good (ids are never handed out again)
        Nick = 'N',      // the account's nickname
        Push = 'P',      // a push stored for a device: token, n, extra, alert
        Dispositivo =
            'T'  // the token's owner changed (n: pushes up to it are gone) or let go (n < 0)
    };
    Tipo tipo = Tipo::Migliore;
    std::int64_t account = 0, concorso = 0, punteggio = 0, quando = 0, sequenza = 0;
    bool casa = false;
    std::string nick, token;
    std::int64_t n = 0;
    std::string extra, testo;
};

// Table and pruning age of the log.
inline constexpr const char* kTabellaCambi = "change_log";
inline constexpr std::int64_t kConservaCambiSecondi = 600;

// Writes one row in the caller's transaction, stamped with this host's wall clock (never the
// test clock) for pruning.
void scriviCambio(Transazione& tx, const Cambio& c);

// The horizon now: every row below it is final and visible to this transaction.
std::int64_t orizzonteCambi(Transazione& tx);

struct LettoCambi {
    std::vector<Cambio> cambi;
    std::int64_t cursore = 0;  // where the next read starts
    bool completo = true;      // false: `limite` rows were read, more wait below the horizon
};
// The rows of positions from `cursore` up to the horizon, at most `limite` of them.
LettoCambi leggiCambi(Transazione& tx, std::int64_t cursore, std::size_t limite);

// Removes the rows older than `prima` (keeping the last one, whose position the single-writer
// numbering goes on from). Returns how many went.
std::int64_t potaCambi(Transazione& tx, std::int64_t prima);

}  // namespace tizzo::server
