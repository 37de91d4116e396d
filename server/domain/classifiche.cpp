#include "domain/classifiche.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <utility>

#include "core/orologio.h"

namespace tizzo::server {

std::uint64_t Classifiche::timbroSegnale(const std::string& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1'000'000'000u +
           static_cast<std::uint64_t>(st.st_mtim.tv_nsec) + static_cast<std::uint64_t>(st.st_size) +
           (static_cast<std::uint64_t>(st.st_ino) << 40);
}

void Classifiche::segnalaCambio(const std::string& db) {
    // Rewritten whole each time: a new time stamp and a new size.
    static std::uint64_t volte = 0;
    std::ofstream f(fileSegnale(db), std::ios::trunc);
    f << std::time(nullptr) << " " << ++volte << "\n";
}

bool Classifiche::fresche() const {
    return segnale_.empty() || timbroSegnale(segnale_) == timbro_.load(std::memory_order_acquire);
}

void Classifiche::allinea(Storage& db) {
    // Taken before the generation is read: a signal after it leaves the next check to reload.
    timbro_.store(timbroSegnale(segnale_), std::memory_order_release);
    std::int64_t g = 0;
    db.leggi([&](Transazione& tx) { g = leggiMeta(tx, "boards_generation"); });
    if (g == generazione_.load(std::memory_order_acquire)) return;
    carica(db);
}

void Classifiche::carica(Storage& db) {
    std::unique_lock scrittura(scrittori_);
    Stato nuovo;
    std::int64_t g = 0;
    db.leggi([&](Transazione& tx) {
        g = leggiMeta(tx, "boards_generation");
        for (const auto& r :
             tx.esegui("SELECT b.contest, b.account_id, b.score, b.reached_at, b.seq "
                       "FROM best_scores b JOIN accounts a ON a.id = b.account_id "
                       "WHERE a.house = 0 OR ?",
                       {std::int64_t{conCasa_ ? 1 : 0}}))
            nuovo.indici[r.intero(0)].aggiorna(
                {r.intero(1), r.intero(2), r.intero(3), r.intero(4)});
        for (const auto& r : tx.esegui("SELECT id, nick FROM accounts"))
            nuovo.nick.emplace(r.intero(0), r.testo(1));
    });
    bool prima = true;
    stato_.scrivi([&](Stato& s) {
        // The first copy gets a copy, the second the loaded one itself.
        if (prima)
            s = nuovo;
        else
            s = std::move(nuovo);
        prima = false;
    });
    superaRese();
    generazione_.store(g, std::memory_order_release);
}

bool Classifiche::inFinestra(const IndiceRank& indice, std::int64_t account) {
    auto r = indice.rank(account);
    return r && *r <= kFinestraResa;
}

void Classifiche::aggiorna(std::int64_t concorso, const IndiceRank::Voce& v) {
    // The window is looked at on the first copy only: the second gets the same change.
    bool primaCopia = true;
    const bool tocca = stato_.scrivi([&](Stato& s) {
        auto& indice = s.indici[concorso];
        if (!std::exchange(primaCopia, false)) return indice.aggiorna(v);
        const bool prima = inFinestra(indice, v.account);
        return indice.aggiorna(v) && (prima || inFinestra(indice, v.account));
    });
    if (tocca) superaRese();
}

void Classifiche::rimuovi(std::int64_t account) {
    const bool tocca = stato_.scrivi([&](Stato& s) {
        bool t = false;
        for (auto& [c, i] : s.indici) {
            t = t || inFinestra(i, account);
            i.rimuovi(account);
        }
        s.nick.erase(account);
        return t;
    });
    if (tocca) superaRese();
}

void Classifiche::nick(std::int64_t account, const std::string& nick) {
    const bool tocca = stato_.scrivi([&](Stato& s) {
        auto [it, nuovo] = s.nick.try_emplace(account, nick);
        if (!nuovo) {
            if (it->second == nick) return false;
            it->second = nick;
        }
        for (const auto& [c, i] : s.indici)
            if (inFinestra(i, account)) return true;
        return false;
    });
    if (tocca) superaRese();
}

std::shared_ptr<const std::string> Classifiche::primiResi(std::int64_t concorso, std::size_t n,
                                                          const Rendi& rendi) const {
    n = std::min(n, kFinestraResa);
    std::shared_ptr<const Rese> rese;
    {
        std::lock_guard lock(reseM_);
        rese = rese_;
    }
    const auto versione = versione_.load(std::memory_order_acquire);
    for (const auto& r : *rese)
        if (r->versione == versione && r->concorso == concorso && r->n == n) return {r, &r->byte};
    // Rendered from the copy in use, with the version read in it: a change bumps the version
    // once both copies hold it, so bytes rendered from a copy before a change carry the
    // version before it and are never served after it.
    std::shared_ptr<Resa> nuova = stato_.leggi([&](const Stato& s) -> std::shared_ptr<Resa> {
        const auto letta = versione_.load(std::memory_order_acquire);
        std::vector<VoceConNick> voci;
        if (auto it = s.indici.find(concorso); it != s.indici.end()) {
            for (const auto& v : it->second.primi(n)) {
                auto nk = s.nick.find(v.account);
                if (nk == s.nick.end()) return nullptr;
                voci.push_back({v, &nk->second});
            }
        }
        return std::make_shared<Resa>(Resa{letta, concorso, n, rendi(voci)});
    });
    if (!nuova) return nullptr;
    // Kept beside the other current windows; the old versions are dropped.
    for (;;) {
        auto piu = std::make_shared<Rese>();
        for (const auto& r : *rese)
            if (r->versione == nuova->versione && (r->concorso != concorso || r->n != n))
                piu->push_back(r);
        piu->push_back(nuova);
        {
            std::lock_guard lock(reseM_);
            if (rese_ == rese) {
                rese_ = std::move(piu);
                break;
            }
            rese = rese_;  // another window was published meanwhile: keep it too
        }
        if (versione_.load(std::memory_order_acquire) != nuova->versione) break;
    }
    return {nuova, &nuova->byte};
}

Classifiche::Mia Classifiche::mia(std::int64_t concorso, std::int64_t account) const {
    return stato_.leggi([&](const Stato& s) {
        Mia m;
        if (auto nk = s.nick.find(account); nk != s.nick.end()) m.nick = nk->second;
        auto it = s.indici.find(concorso);
        if (it == s.indici.end()) return m;
        m.totale = it->second.size();
        m.rank = it->second.rank(account);
        m.voce = it->second.voce(account);
        return m;
    });
}

Classifiche::Vista Classifiche::leggi(std::int64_t concorso, std::size_t n,
                                      std::optional<std::int64_t> account) const {
    return stato_.leggi([&](const Stato& s) {
        Vista v;
        auto it = s.indici.find(concorso);
        if (it == s.indici.end()) return v;
        v.primi = it->second.primi(n);
        v.totale = it->second.size();
        if (account) {
            v.rank = it->second.rank(*account);
            v.mia = it->second.voce(*account);
        }
        return v;
    });
}

}  // namespace tizzo::server
