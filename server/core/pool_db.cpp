#include "core/pool_db.h"

#include <algorithm>
#include <shared_mutex>

#include "core/log.h"

namespace tizzo::server {

PoolDb::PoolDb(Dimensioni dimensioni, const Apri& apri, const Orologio& orologio,
               const Configurazione& config, Classifiche& classifiche, LimitiRichieste& limiti,
               Contatori& contatori, PrimaDelGruppo primaDelGruppo, StatoConcorso* concorso,
               CodePush* push)
    : gruppi_(dimensioni.gruppi),
      primaDelGruppo_(std::move(primaDelGruppo)),
      concorso_(concorso),
      push_(push),
      orologio_(orologio),
      config_(config),
      classifiche_(classifiche),
      limiti_(limiti),
      contatori_(contatori) {
    // Connections open here, on the caller's thread, so that a bad database fails the start.
    std::vector<std::pair<std::shared_ptr<Storage>, Coda*>> connessioni;
    for (std::size_t i = 0; i < dimensioni.scrittori; ++i)
        connessioni.emplace_back(apri(false), &scritture_);
    for (std::size_t i = 0; i < dimensioni.lettori; ++i)
        connessioni.emplace_back(apri(true), &letture_);
    for (auto& [c, coda] : connessioni)
        fili_.emplace_back([this, c = c, coda = coda] { lavora(*c, *coda, coda == &scritture_); });
}

PoolDb::~PoolDb() {
    ferma();
}

void PoolDb::invia(std::function<void(Servizi&)> lavoro, bool lettura, bool solo) {
    Coda& coda = lettura ? letture_ : scritture_;
    {
        std::lock_guard lock(m_);
        coda.lavori.emplace_back(std::move(lavoro), solo);
    }
    coda.cv.notify_one();
}

void PoolDb::ferma() {
    {
        std::lock_guard lock(m_);
        fermo_ = true;
    }
    scritture_.cv.notify_all();
    letture_.cv.notify_all();
    for (auto& t : fili_)
        if (t.joinable()) t.join();
}

void PoolDb::lavora(Storage& db, Coda& coda, bool scrittore) {
    Servizi s{db, orologio_, config_, classifiche_, limiti_, contatori_, nullptr, concorso_, push_};
    for (;;) {
        std::vector<std::function<void(Servizi&)>> lavori, soli;
        {
            std::unique_lock lock(m_);
            coda.cv.wait(lock, [&] { return fermo_ || !coda.lavori.empty(); });
            if (coda.lavori.empty()) return;
            const std::size_t n =
                scrittore && gruppi_ ? std::min(coda.lavori.size(), kGruppoMassimo) : 1;
            for (std::size_t i = 0; i < n; ++i) {
                auto& [lavoro, solo] = coda.lavori.front();
                (solo ? soli : lavori).push_back(std::move(lavoro));
                coda.lavori.pop_front();
            }
        }
        if (scrittore) {
            if (!lavori.empty() && gruppi_) eseguiGruppo(db, lavori);
            if (!gruppi_) eseguiSoli(db, lavori);
            eseguiSoli(db, soli);
            continue;
        }
        esegui(s, lavori.front());
    }
}

void PoolDb::esegui(Servizi& s, const std::function<void(Servizi&)>& lavoro) {
    try {
        lavoro(s);
    } catch (const std::exception&) {
        logRiga("worker: unexpected error");
    }
}

void PoolDb::eseguiGruppo(Storage& db, std::vector<std::function<void(Servizi&)>>& lavori) {
    std::shared_lock<std::shared_mutex> scrittura;
    try {
        if (primaDelGruppo_) scrittura = primaDelGruppo_(db);
    } catch (const std::exception&) {
        logRiga("worker: cannot prepare the group");
    }
    std::vector<std::function<void()>> dopo;
    bool confermato = false;
    try {
        if (db.iniziaGruppo()) {
            Servizi s{db, orologio_, config_, classifiche_, limiti_, contatori_, &dopo, concorso_, push_};
            for (auto& l : lavori) esegui(s, l);
            db.confermaGruppo();
            confermato = true;
        }
    } catch (const std::exception&) {
        db.annullaGruppo();
    }
    if (confermato) {
        for (auto& f : dopo) f();
        return;
    }
    // No group (or its commit failed: nothing of it is stored): each piece again on its own,
    // with its own commit and its own answer, a storage error included.
    if (scrittura.owns_lock()) scrittura.unlock();
    eseguiSoli(db, lavori);
}

void PoolDb::eseguiSoli(Storage& db, std::vector<std::function<void(Servizi&)>>& lavori) {
    Servizi s{db, orologio_, config_, classifiche_, limiti_, contatori_, nullptr, concorso_, push_};
    for (auto& l : lavori) esegui(s, l);
}

}  // namespace tizzo::server
