#include "domain/classifiche.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <fstream>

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
    return pronte() &&
           (segnale_.empty() || timbroSegnale(segnale_) == timbro_.load(std::memory_order_acquire));
}

void Classifiche::allinea(Storage& db) {
    // Behind a load already running (the first one, at start), never beside it.
    std::lock_guard unaPerVolta(caricaM_);
    // Taken before the generation is read: a signal after it leaves the next check to reload.
    timbro_.store(timbroSegnale(segnale_), std::memory_order_release);
    std::int64_t g = 0;
    db.leggi([&](Transazione& tx) { g = leggiMeta(tx, "boards_generation"); });
    {
        std::shared_lock lock(m_);
        if (g == generazione_) return;
    }
    caricaSotto(db);
}

void Classifiche::carica(Storage& db) {
    std::lock_guard unaPerVolta(caricaM_);
    caricaSotto(db);
}

void Classifiche::caricaSotto(Storage& db) {
    {
        std::unique_lock lock(m_);
        diario_.emplace();
    }
    // Read without any lock of the boards: answers and score updates go on meanwhile.
    std::map<std::int64_t, IndiceRank> nuovi;
    std::unordered_map<std::int64_t, std::string> nick;
    std::int64_t g = 0;
    try {
        db.leggi([&](Transazione& tx) {
            g = leggiMeta(tx, "boards_generation");
            for (const auto& r :
                 tx.esegui("SELECT b.contest, b.account_id, b.score, b.reached_at, b.seq "
                           "FROM best_scores b JOIN accounts a ON a.id = b.account_id "
                           "WHERE (a.house = 0 OR ? = 1) AND (b.verified = 1 OR ? = 0)",
                           {std::int64_t{conCasa_ ? 1 : 0}, std::int64_t{soloVerificati_ ? 1 : 0}}))
                nuovi[r.intero(0)].aggiorna({r.intero(1), r.intero(2), r.intero(3), r.intero(4)});
            for (const auto& r : tx.esegui("SELECT id, nick FROM accounts"))
                nick.emplace(r.intero(0), r.testo(1));
        });
    } catch (...) {
        std::unique_lock lock(m_);
        diario_.reset();
        throw;
    }
    std::unique_lock lock(m_);
    auto diario = std::move(*diario_);
    diario_.reset();
    // Swapped, so that the old boards (a million entries take a few hundred milliseconds to
    // free) go after the lock is released, in `nuovi` and `nick`.
    indici_.swap(nuovi);
    nick_.swap(nick);
    // What committed while the snapshot was read (and may be missing from it) once more.
    for (const auto& o : diario) applicaSotto(o);
    for (const auto& [account, quando] : rimossi_) {
        for (auto& [c, i] : indici_) i.rimuovi(account);
        nick_.erase(account);
    }
    generazione_ = g;
    superaRese();
    pronte_.store(true, std::memory_order_release);
}

bool Classifiche::inFinestra(const IndiceRank& indice, std::int64_t account) const {
    auto r = indice.rank(account);
    return r && *r <= kFinestraResa;
}

void Classifiche::registra(Operazione o) {
    if (diario_) diario_->push_back(o);
    applicaSotto(o);
}

void Classifiche::applicaSotto(const Operazione& o) {
    switch (o.tipo) {
        case Operazione::Tipo::Aggiorna:
            aggiornaSotto(o.concorso, o.voce);
            break;
        case Operazione::Tipo::Rimuovi:
            rimuoviSotto(o.voce.account);
            break;
        case Operazione::Tipo::Nick:
            nickSotto(o.voce.account, o.nick);
            break;
    }
}

void Classifiche::aggiornaSotto(std::int64_t concorso, const IndiceRank::Voce& v) {
    if (rimossi_.count(v.account)) return;  // a late or repeated row of a removed account
    auto& indice = indici_[concorso];
    const bool prima = inFinestra(indice, v.account);
    if (indice.aggiorna(v) && (prima || inFinestra(indice, v.account))) superaRese();
}

void Classifiche::rimuoviSotto(std::int64_t account) {
    rimossi_.try_emplace(account, static_cast<std::int64_t>(std::time(nullptr)));
    for (auto& [c, i] : indici_) {
        if (inFinestra(i, account)) superaRese();
        i.rimuovi(account);
    }
    nick_.erase(account);
}

void Classifiche::nickSotto(std::int64_t account, const std::string& nick) {
    if (rimossi_.count(account)) return;
    auto [it, nuovo] = nick_.try_emplace(account, nick);
    if (!nuovo) {
        if (it->second == nick) return;
        it->second = nick;
    }
    for (const auto& [c, i] : indici_)
        if (inFinestra(i, account)) superaRese();
}

void Classifiche::aggiorna(std::int64_t concorso, const IndiceRank::Voce& v, bool casa) {
    if (casa && !conCasa_) return;
    std::unique_lock lock(m_);
    registra({Operazione::Tipo::Aggiorna, concorso, v});
}

void Classifiche::rimuovi(std::int64_t account) {
    std::unique_lock lock(m_);
    registra({Operazione::Tipo::Rimuovi, 0, {account}});
}

void Classifiche::nick(std::int64_t account, const std::string& nick) {
    std::unique_lock lock(m_);
    registra({Operazione::Tipo::Nick, 0, {account}, nick});
}

void Classifiche::applica(const std::vector<Cambio>& cambi) {
    std::unique_lock lock(m_);
    for (const auto& c : cambi) {
        switch (c.tipo) {
            case Cambio::Tipo::Migliore:
                if (!c.nick.empty()) registra({Operazione::Tipo::Nick, 0, {c.account}, c.nick});
                if (c.casa && !conCasa_) break;
                registra({Operazione::Tipo::Aggiorna,
                          c.concorso,
                          {c.account, c.punteggio, c.quando, c.sequenza}});
                break;
            case Cambio::Tipo::Rimosso:
                registra({Operazione::Tipo::Rimuovi, 0, {c.account}});
                break;
            case Cambio::Tipo::Nick:
                registra({Operazione::Tipo::Nick, 0, {c.account}, c.nick});
                break;
            case Cambio::Tipo::Push:
            case Cambio::Tipo::Dispositivo:
                break;
        }
    }
}

void Classifiche::potaRimossi(std::int64_t prima) {
    std::unique_lock lock(m_);
    std::erase_if(rimossi_, [&](const auto& r) { return r.second < prima; });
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
    // Rendered from the index under the shared lock, with the version it was read at: a
    // change after it makes the new bytes unused, never served.
    std::shared_ptr<Resa> nuova;
    {
        std::shared_lock lock(m_);
        std::vector<VoceConNick> voci;
        if (auto it = indici_.find(concorso); it != indici_.end()) {
            for (const auto& v : it->second.primi(n)) {
                auto nk = nick_.find(v.account);
                if (nk == nick_.end()) return nullptr;
                voci.push_back({v, &nk->second});
            }
        }
        nuova = std::make_shared<Resa>(
            Resa{versione_.load(std::memory_order_acquire), concorso, n, rendi(voci)});
    }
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
    std::shared_lock lock(m_);
    Mia m;
    if (auto nk = nick_.find(account); nk != nick_.end()) m.nick = nk->second;
    auto it = indici_.find(concorso);
    if (it == indici_.end()) return m;
    m.totale = it->second.size();
    m.rank = it->second.rank(account);
    m.voce = it->second.voce(account);
    return m;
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
