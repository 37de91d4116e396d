#include "domain/classifiche.h"

#include "core/orologio.h"

namespace tizzo::server {

void Classifiche::allinea(Storage& db) {
    std::int64_t g = 0;
    db.leggi([&](Transazione& tx) { g = leggiMeta(tx, "boards_generation"); });
    {
        std::shared_lock lock(m_);
        if (g == generazione_) return;
    }
    carica(db);
}

void Classifiche::carica(Storage& db) {
    std::unique_lock scrittura(scrittori_);
    std::map<std::int64_t, IndiceRank> nuovi;
    std::int64_t g = 0;
    db.leggi([&](Transazione& tx) {
        g = leggiMeta(tx, "boards_generation");
        for (const auto& r :
             tx.esegui("SELECT b.contest, b.account_id, b.score, b.reached_at, b.seq "
                       "FROM best_scores b JOIN accounts a ON a.id = b.account_id "
                       "WHERE a.house = 0 OR ?",
                       {std::int64_t{conCasa_ ? 1 : 0}}))
            nuovi[r.intero(0)].aggiorna({r.intero(1), r.intero(2), r.intero(3), r.intero(4)});
    });
    std::unique_lock lock(m_);
    indici_ = std::move(nuovi);
    generazione_ = g;
}

void Classifiche::aggiorna(std::int64_t concorso, const IndiceRank::Voce& v) {
    std::unique_lock lock(m_);
    indici_[concorso].aggiorna(v);
}

void Classifiche::rimuovi(std::int64_t account) {
    std::unique_lock lock(m_);
    for (auto& [c, i] : indici_) i.rimuovi(account);
}

Classifiche::Vista Classifiche::leggi(std::int64_t concorso, std::size_t n,
                                      std::optional<std::int64_t> account) const {
    std::shared_lock lock(m_);
    Vista v;
    auto it = indici_.find(concorso);
    if (it == indici_.end()) return v;
    v.primi = it->second.primi(n);
    v.totale = it->second.size();
    if (account) {
        v.rank = it->second.rank(*account);
        v.mia = it->second.voce(*account);
    }
    return v;
}

}  // namespace tizzo::server
