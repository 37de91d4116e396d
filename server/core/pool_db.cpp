#include "core/pool_db.h"

#include "core/log.h"

namespace tizzo::server {

PoolDb::PoolDb(std::size_t fili, const Apri& apri, const Orologio& orologio,
               const Configurazione& config, Classifiche& classifiche)
    : orologio_(orologio), config_(config), classifiche_(classifiche) {
    // Connections open here, on the caller's thread, so that a bad database fails the start.
    std::vector<std::shared_ptr<Storage>> connessioni;
    for (std::size_t i = 0; i < fili; ++i) connessioni.push_back(apri());
    for (auto& c : connessioni) fili_.emplace_back([this, c] { lavora(*c); });
}

PoolDb::~PoolDb() {
    ferma();
}

void PoolDb::invia(std::function<void(Servizi&)> lavoro) {
    {
        std::lock_guard lock(m_);
        coda_.push_back(std::move(lavoro));
    }
    cv_.notify_one();
}

void PoolDb::ferma() {
    {
        std::lock_guard lock(m_);
        fermo_ = true;
    }
    cv_.notify_all();
    for (auto& t : fili_)
        if (t.joinable()) t.join();
}

void PoolDb::lavora(Storage& db) {
    Servizi s{db, orologio_, config_, classifiche_};
    for (;;) {
        std::function<void(Servizi&)> lavoro;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [&] { return fermo_ || !coda_.empty(); });
            if (coda_.empty()) return;
            lavoro = std::move(coda_.front());
            coda_.pop_front();
        }
        try {
            lavoro(s);
        } catch (const std::exception&) {
            logRiga("worker: unexpected error");
        }
    }
}

}  // namespace tizzo::server
