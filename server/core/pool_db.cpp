#include "core/pool_db.h"

#include <algorithm>
#include <shared_mutex>

#include "core/log.h"

namespace tizzo::server {

PoolDb::PoolDb(Dimensioni dimensioni, const Apri& apri, const Orologio& orologio,
               const Configurazione& config, Classifiche& classifiche, LimitiRichieste& limiti,
               Contatori& contatori, PrimaDelGruppo primaDelGruppo, StatoConcorso* concorso,
               CodePush* push, SaluteStorage* salute)
    : gruppi_(dimensioni.gruppi),
      primaDelGruppo_(std::move(primaDelGruppo)),
      concorso_(concorso),
      push_(push),
      salute_(salute),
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
    Servizi s{db,         orologio_, config_,   classifiche_, limiti_,
              contatori_, nullptr,   concorso_, push_,        salute_};
    for (;;) {
        std::vector<std::function<void(Servizi&)>> lavori, soli;
        {
            std::unique_lock lock(m_);
            coda.cv.wait(lock, [&] { return fermo_ || !coda.lavori.empty(); });
            if (coda.lavori.empty()) return;
            prendi(coda, scrittore && gruppi_ ? kGruppoMassimo : 1, lavori, soli);
        }
        if (scrittore) {
            if (!lavori.empty() && gruppi_) eseguiGruppo(db, lavori, soli);
            if (!gruppi_) eseguiSoli(db, lavori);
            eseguiSoli(db, soli);
            continue;
        }
        esegui(s, lavori.front());
    }
}

void PoolDb::prendi(Coda& coda, std::size_t massimo, Lavori& lavori, Lavori& soli) {
    while (!coda.lavori.empty() && lavori.size() + soli.size() < massimo) {
        auto& [lavoro, solo] = coda.lavori.front();
        (solo ? soli : lavori).push_back(std::move(lavoro));
        coda.lavori.pop_front();
    }
}

void PoolDb::esegui(Servizi& s, const std::function<void(Servizi&)>& lavoro) {
    try {
        lavoro(s);
    } catch (const std::exception&) {
        logRiga("worker: unexpected error");
    }
}

void PoolDb::eseguiGruppo(Storage& db, Lavori& lavori, Lavori& soli) {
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
            Servizi s{db,         orologio_, config_,   classifiche_, limiti_,
                      contatori_, &dopo,     concorso_, push_,        salute_};
            // What arrived while the group ran joins it before the commit: with every client
            // waiting for its answer, the next requests come in one by one as the answers
            // go out, and a group closed at once would be one request followed by all
            // the others, each paying a flush.
            for (std::size_t i = 0; i < lavori.size(); ++i) {
                esegui(s, lavori[i]);
                if (i + 1 == lavori.size()) {
                    std::lock_guard lock(m_);
                    prendi(scritture_, kGruppoMassimo, lavori, soli);
                }
            }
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
    Servizi s{db,         orologio_, config_,   classifiche_, limiti_,
              contatori_, nullptr,   concorso_, push_,        salute_};
    for (auto& l : lavori) esegui(s, l);
}

}  // namespace tizzo::server
