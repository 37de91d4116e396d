#include "core/pool_db.h"

#include "core/log.h"

namespace tizzo::server {

PoolDb::PoolDb(Dimensioni dimensioni, Apri apri, const Orologio& orologio,
               const Configurazione& config, Classifiche& classifiche, LimitiRichieste& limiti,
               Contatori& contatori)
    : orologio_(orologio),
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
    for (auto& [c, coda] : connessioni) fili_.emplace_back([this, c, coda] { lavora(*c, *coda); });
}

PoolDb::~PoolDb() {
    ferma();
}

void PoolDb::invia(std::function<void(Servizi&)> lavoro, bool lettura) {
    Coda& coda = lettura ? letture_ : scritture_;
    {
        std::lock_guard lock(m_);
        coda.lavori.push_back(std::move(lavoro));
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

void PoolDb::lavora(Storage& db, Coda& coda) {
    Servizi s{db, orologio_, config_, classifiche_, limiti_, contatori_};
    for (;;) {
        std::function<void(Servizi&)> lavoro;
        {
            std::unique_lock lock(m_);
            coda.cv.wait(lock, [&] { return fermo_ || !coda.lavori.empty(); });
            if (coda.lavori.empty()) return;
            lavoro = std::move(coda.lavori.front());
            coda.lavori.pop_front();
        }
        try {
            lavoro(s);
        } catch (const std::exception&) {
            logRiga("worker: unexpected error");
        }
    }
}

}  // namespace tizzo::server
