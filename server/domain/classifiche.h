#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "rank/indice_rank.h"
#include "storage/storage.h"

namespace tizzo::server {

// The boards in memory: one order-statistic index per contest number (0 the general board),
// loaded at start from the best scores and updated after every committed score. When the
// operator changes scores from outside (`admin demo`), he bumps `meta.boards_generation`;
// the next board or score request sees the new number and reloads.
class Classifiche {
public:
    // `conCasa`: house players are ranked too (setting house_on_board).
    explicit Classifiche(bool conCasa = true) : conCasa_(conCasa) {}

    struct Vista {
        std::vector<IndiceRank::Voce> primi;
        std::optional<std::size_t> rank;  // of the asked account
        std::optional<IndiceRank::Voce> mia;
        std::size_t totale = 0;
    };

    // Reloads when the generation in the database differs from the one loaded.
    void allinea(Storage& db);
    void carica(Storage& db);

    // Score writers hold this (shared) from their transaction to their index update, so
    // that a reload never starts between the two and drops a committed score.
    std::shared_mutex& scrittori() { return scrittori_; }
    void aggiorna(std::int64_t concorso, const IndiceRank::Voce& v);
    void rimuovi(std::int64_t account);
    Vista leggi(std::int64_t concorso, std::size_t n, std::optional<std::int64_t> account) const;

private:
    mutable std::shared_mutex m_;
    std::shared_mutex scrittori_;
    std::map<std::int64_t, IndiceRank> indici_;
    std::int64_t generazione_ = -1;
    bool conCasa_;
};

}  // namespace tizzo::server
