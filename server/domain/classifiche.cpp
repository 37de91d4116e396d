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
    return pronte() &&
           (segnale_.empty() || timbroSegnale(segnale_) == timbro_.load(std::memory_order_acquire));
}

void Classifiche::allinea(Storage& db) {
    // Taken before the generation is read: a signal after it leaves the next check to reload.
    const auto timbro = timbroSegnale(segnale_);
    const auto generazione = [&db] {
        std::int64_t g = 0;
        db.leggi([&](Transazione& tx) { g = leggiMeta(tx, "boards_generation"); });
        return g;
    };
    const auto attuali = [&](std::int64_t g) {
        std::shared_lock lock(m_);
        return pronte() && g == generazione_;
    };
    // Boards already loaded at that generation: the readers of every worker check side by
    // side, none queues behind another's read.
    if (attuali(generazione())) {
        timbro_.store(timbro, std::memory_order_release);
        return;
    }
    // Behind a load already running (the first one, at start), never beside it.
    std::lock_guard unaPerVolta(caricaM_);
    timbro_.store(timbroSegnale(segnale_), std::memory_order_release);
    if (attuali(generazione())) return;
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
    Stato nuovo;
    std::int64_t g = 0;
    try {
        db.leggi([&](Transazione& tx) {
            g = leggiMeta(tx, "boards_generation");
            for (const auto& r :
                 tx.esegui("SELECT b.contest, b.account_id, b.score, b.reached_at, b.seq "
                           "FROM best_scores b JOIN accounts a ON a.id = b.account_id "
                           "WHERE (a.house = 0 OR ? = 1) AND (b.verified = 1 OR ? = 0)",
                           {std::int64_t{conCasa_ ? 1 : 0}, std::int64_t{soloVerificati_ ? 1 : 0}}))
                nuovo.indici[r.intero(0)].aggiorna(
                    {r.intero(1), r.intero(2), r.intero(3), r.intero(4)});
            for (const auto& r : tx.esegui("SELECT id, nick FROM accounts"))
                nuovo.nick.emplace(r.intero(0), r.testo(1));
        });
    } catch (...) {
        std::unique_lock lock(m_);
        diario_.reset();
        throw;
    }
    // One for each copy, made before the lock.
    Stato altro = nuovo;
    std::unique_lock lock(m_);
    auto diario = std::move(*diario_);
    diario_.reset();
    // Swapped, so that the old boards (a million entries take a few hundred milliseconds to
    // free) go after the lock is released, in `nuovo` and `altro`.
    bool primaCopia = true;
    stato_.scrivi([&](Stato& st) {
        auto& da = std::exchange(primaCopia, false) ? nuovo : altro;
        st.indici.swap(da.indici);
        st.nick.swap(da.nick);
    });
    // What committed while the snapshot was read (and may be missing from it) once more.
    for (const auto& [account, quando] : rimossi_)
        diario.push_back({Operazione::Tipo::Rimuovi, 0, {account}});
    scrivi(diario);
    generazione_ = g;
    superaRese();
    pronte_.store(true, std::memory_order_release);
    lock.unlock();
}

bool Classifiche::inFinestra(const IndiceRank& indice, std::int64_t account) {
    auto r = indice.rank(account);
    return r && *r <= kFinestraResa;
}

void Classifiche::registra(std::vector<Operazione> ops) {
    if (diario_) diario_->insert(diario_->end(), ops.begin(), ops.end());
    scrivi(ops);
}

void Classifiche::scrivi(const std::vector<Operazione>& ops) {
    if (ops.empty()) return;
    bool primaCopia = true;
    const bool tocca = stato_.scrivi([&](Stato& s) {
        const bool guarda = std::exchange(primaCopia, false);
        bool t = false;
        for (const auto& o : ops) t = applicaSotto(s, o, guarda) || t;
        return t;
    });
    if (tocca) superaRese();
}

bool Classifiche::applicaSotto(Stato& s, const Operazione& o, bool guarda) {
    switch (o.tipo) {
        case Operazione::Tipo::Aggiorna:
            return aggiornaSotto(s, o.concorso, o.voce, guarda);
        case Operazione::Tipo::Rimuovi:
            return rimuoviSotto(s, o.voce.account, guarda);
        case Operazione::Tipo::Nick:
            return nickSotto(s, o.voce.account, o.nick, guarda);
    }
    return false;
}

bool Classifiche::aggiornaSotto(Stato& s, std::int64_t concorso, const IndiceRank::Voce& v,
                                bool guarda) {
    if (rimossi_.count(v.account)) return false;  // a late or repeated row of a removed account
    auto& indice = s.indici[concorso];
    if (!guarda) return indice.aggiorna(v);
    const bool prima = inFinestra(indice, v.account);
    return indice.aggiorna(v) && (prima || inFinestra(indice, v.account));
}

bool Classifiche::rimuoviSotto(Stato& s, std::int64_t account, bool guarda) {
    rimossi_.try_emplace(account, static_cast<std::int64_t>(std::time(nullptr)));
    bool t = false;
    for (auto& [c, i] : s.indici) {
        if (guarda && inFinestra(i, account)) t = true;
        i.rimuovi(account);
    }
    s.nick.erase(account);
    return t;
}

bool Classifiche::nickSotto(Stato& s, std::int64_t account, const std::string& nick, bool guarda) {
    if (rimossi_.count(account)) return false;
    auto [it, nuovo] = s.nick.try_emplace(account, nick);
    if (!nuovo) {
        if (it->second == nick) return false;
        it->second = nick;
    }
    if (guarda)
        for (const auto& [c, i] : s.indici)
            if (inFinestra(i, account)) return true;
    return false;
}

void Classifiche::aggiorna(std::int64_t concorso, const IndiceRank::Voce& v, bool casa) {
    if (casa && !conCasa_) return;
    std::unique_lock lock(m_);
    registra({{Operazione::Tipo::Aggiorna, concorso, v}});
}

void Classifiche::rimuovi(std::int64_t account) {
    std::unique_lock lock(m_);
    registra({{Operazione::Tipo::Rimuovi, 0, {account}}});
}

void Classifiche::nick(std::int64_t account, const std::string& nick) {
    std::unique_lock lock(m_);
    registra({{Operazione::Tipo::Nick, 0, {account}, nick}});
}

void Classifiche::applica(const std::vector<Cambio>& cambi) {
    // The whole batch onto each copy at once: readers swap copies once per batch.
    std::vector<Operazione> ops;
    for (const auto& c : cambi) {
        switch (c.tipo) {
            case Cambio::Tipo::Migliore:
                if (!c.nick.empty())
                    ops.push_back({Operazione::Tipo::Nick, 0, {c.account}, c.nick});
                if (c.casa && !conCasa_) break;
                ops.push_back({Operazione::Tipo::Aggiorna,
                               c.concorso,
                               {c.account, c.punteggio, c.quando, c.sequenza}});
                break;
            case Cambio::Tipo::Rimosso:
                ops.push_back({Operazione::Tipo::Rimuovi, 0, {c.account}});
                break;
            case Cambio::Tipo::Nick:
                ops.push_back({Operazione::Tipo::Nick, 0, {c.account}, c.nick});
                break;
            case Cambio::Tipo::Push:
            case Cambio::Tipo::Dispositivo:
                break;
        }
    }
    std::unique_lock lock(m_);
    registra(std::move(ops));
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
