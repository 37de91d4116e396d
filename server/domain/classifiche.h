#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/due_copie.h"
#include "feed/change_log.h"
#include "rank/indice_rank.h"
#include "storage/storage.h"

namespace tizzo::server {

// The boards in memory: one order-statistic index per contest number (0 the general board),
// loaded from a snapshot of the best scores (in the background: score submissions never wait
// for it), updated after every score this instance commits and by the change feed
// (`feed/change_log.h`) with what every instance commits, and every account's nickname, kept
// the same way. Every update is idempotent (the better score wins; a removed account stays
// removed), so the feed may bring a change twice or out of order. When the operator changes
// scores from outside (`admin demo`), he bumps `meta.boards_generation`; the feed's reader,
// or a board asked while the signal is newer than the last check, reloads.
//
// The first entries of a board are also kept as the caller's rendered bytes, rebuilt when a
// change reaches them. Readers never wait for an update: the indexes and nicknames are kept
// twice (`DueCopie`), readers on one copy while an update changes the other; the writers'
// own state (removals, the load's diary) stays under their lock.
class Classifiche {
public:
    // Only boards up to this many entries are kept rendered; a change below the kept window
    // of every board leaves the rendered bytes as they are.
    static constexpr std::size_t kFinestraResa = 100;
    // `conCasa`: house players are ranked too (setting house_on_board); `soloVerificati`:
    // only best scores a replay verified (setting board_verified_only).
    explicit Classifiche(bool conCasa = true, bool soloVerificati = false)
        : conCasa_(conCasa), soloVerificati_(soloVerificati) {}

    struct Vista {
        std::vector<IndiceRank::Voce> primi;
        std::optional<std::size_t> rank;  // of the asked account
        std::optional<IndiceRank::Voce> mia;
        std::size_t totale = 0;
    };

    // Reloads when the generation in the database differs from the one loaded.
    void allinea(Storage& db);

    // The file the operator's tools touch after a change behind the server's back (`admin
    // demo`), beside the database: checked by `fresche` with one stat, no SQLite.
    static std::string fileSegnale(const std::string& db) { return db + "-boards"; }
    static void segnalaCambio(const std::string& db);
    // The signal file's state (time, size, inode); 0 when there is none.
    static std::uint64_t timbroSegnale(const std::string& file);
    void osserva(const std::string& db) { segnale_ = fileSegnale(db); }
    // False when the operator signalled a change since the last `allinea`: then only the
    // database (`allinea`, on a worker) may answer.
    bool fresche() const;
    void carica(Storage& db);

    // False until the first load is done (then only the database, `allinea`, may answer).
    bool pronte() const { return pronte_.load(std::memory_order_acquire); }
    // With several instances on one database a player's own entry is read from it first
    // (`getclassifica_v3`), never answered from memory alone.
    void proprioDalDatabase(bool si) { proprioDalDatabase_ = si; }
    bool proprioDalDatabase() const { return proprioDalDatabase_; }

    // `casa`: the account is a house player (left out when house players are not ranked).
    void aggiorna(std::int64_t concorso, const IndiceRank::Voce& v, bool casa = false);
    void rimuovi(std::int64_t account);
    // The change feed's rows; idempotent, in any order.
    void applica(const std::vector<Cambio>& cambi);
    // Forgets the removals older than `prima` (epoch seconds), whose rows the log dropped.
    void potaRimossi(std::int64_t prima);
    Vista leggi(std::int64_t concorso, std::size_t n, std::optional<std::int64_t> account) const;

    // After the commit that stored an account's nickname.
    void nick(std::int64_t account, const std::string& nick);

    struct VoceConNick {
        IndiceRank::Voce voce;
        const std::string* nick;  // valid while the rendering runs
    };
    // Renders the first n (at most kFinestraResa) entries with their nicknames.
    using Rendi = std::function<std::string(const std::vector<VoceConNick>&)>;
    // The rendered first n entries of a board, from the kept bytes or rendered now; null when
    // an entry's nickname is not in memory (the database must answer).
    std::shared_ptr<const std::string> primiResi(std::int64_t concorso, std::size_t n,
                                                 const Rendi& rendi) const;
    struct Mia {
        std::optional<std::size_t> rank;
        std::optional<IndiceRank::Voce> voce;
        std::size_t totale = 0;
        std::optional<std::string> nick;  // nothing when the account is not in memory
    };
    Mia mia(std::int64_t concorso, std::int64_t account) const;

private:
    struct Resa {
        std::uint64_t versione;
        std::int64_t concorso;
        std::size_t n;
        std::string byte;
    };
    using Rese = std::vector<std::shared_ptr<const Resa>>;
    // Once a change has reached both copies: the kept windows are of no use any more.
    void superaRese() { versione_.fetch_add(1, std::memory_order_acq_rel); }
    void caricaSotto(Storage& db);  // under caricaM_
    static bool inFinestra(const IndiceRank& indice, std::int64_t account);
    // What readers read: one order-statistic index per board and every account's nickname.
    struct Stato {
        std::map<std::int64_t, IndiceRank> indici;
        std::unordered_map<std::int64_t, std::string> nick;
    };

    std::string segnale_;
    std::atomic<std::uint64_t> timbro_{0};  // of the signal file at the last check
    mutable std::shared_mutex m_;           // the writers, and their own state below
    DueCopie<Stato> stato_;
    std::atomic<std::uint64_t> versione_{1};
    // The rendered windows, never changed once published; only the pointer is swapped, under
    // a lock of its own held for a pointer copy. (libstdc++ 12's atomic shared_ptr made
    // ThreadSanitizer report its compare-and-swap against a concurrent load.)
    mutable std::mutex reseM_;
    mutable std::shared_ptr<const Rese> rese_{std::make_shared<const Rese>()};
    // What changed while a load read its snapshot, applied again on the new boards.
    struct Operazione {
        enum class Tipo { Aggiorna, Rimuovi, Nick } tipo;
        std::int64_t concorso = 0;
        IndiceRank::Voce voce{};
        std::string nick{};
    };
    // Each applies one operation to one copy and tells whether it reached a kept window
    // (looked at on the first copy only, `guarda`: the second gets the same change).
    bool applicaSotto(Stato& s, const Operazione& o, bool guarda);
    bool aggiornaSotto(Stato& s, std::int64_t concorso, const IndiceRank::Voce& v, bool guarda);
    bool rimuoviSotto(Stato& s, std::int64_t account, bool guarda);
    bool nickSotto(Stato& s, std::int64_t account, const std::string& nick, bool guarda);
    // Under the unique lock: into the load's diary when one runs, and onto both copies.
    void registra(std::vector<Operazione> ops);
    void scrivi(const std::vector<Operazione>& ops);

    std::unordered_map<std::int64_t, std::int64_t> rimossi_;  // account -> when (epoch seconds)
    std::optional<std::vector<Operazione>> diario_;           // while a load runs
    std::mutex caricaM_;                                      // one load at a time
    std::atomic<bool> pronte_{false};
    std::int64_t generazione_ = -1;  // under m_
    bool conCasa_;
    bool soloVerificati_;
    bool proprioDalDatabase_ = false;
};

}  // namespace tizzo::server
