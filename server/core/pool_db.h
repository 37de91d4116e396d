#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include "core/servizi.h"

namespace tizzo::server {

// The database worker threads, each with its own connection, so that no I/O thread ever
// waits on the disk. Two groups, each taking its work in arrival order: the writers, and
// the readers on read connections. A read never queues behind writes, so while another
// process holds the write lock (and every writer waits for it) reads are still answered.
// A writer takes all the work waiting (up to kGruppoMassimo) and commits it together: each
// piece in savepoints of one transaction, one fsync for all, and what waits for the commit
// (answers, the boards in memory) only after it. More writers than one only wait for each
// other on SQLite's lock.
class PoolDb {
public:
    // Opens one connection: a read connection when `lettura`.
    using Apri = std::function<std::unique_ptr<Storage>(bool lettura)>;
    struct Dimensioni {
        std::size_t scrittori = 1;
        std::size_t lettori = 4;
        // False on an engine without group commit (PostgreSQL): each writer takes one piece
        // of work at a time, its own transaction, and several writers run side by side.
        bool gruppi = true;
    };
    // Runs on a writer before each group, with its connection; the lock it returns is held
    // until what waits for the group's commit has run (the boards' writers' lock, so that a
    // reload never falls between a commit and its updates of the boards).
    using PrimaDelGruppo = std::function<std::shared_lock<std::shared_mutex>(Storage&)>;
    PoolDb(Dimensioni dimensioni, const Apri& apri, const Orologio& orologio,
           const Configurazione& config, Classifiche& classifiche, LimitiRichieste& limiti,
           Contatori& contatori, PrimaDelGruppo primaDelGruppo = {},
           StatoConcorso* concorso = nullptr, CodePush* push = nullptr,
           SaluteStorage* salute = nullptr);
    ~PoolDb();
    PoolDb(const PoolDb&) = delete;
    PoolDb& operator=(const PoolDb&) = delete;

    // `solo`: a write run on its own transaction, outside any group.
    void invia(std::function<void(Servizi&)> lavoro, bool lettura = false, bool solo = false);
    // Runs what is queued, then stops the threads.
    void ferma();

private:
    struct Coda {
        std::deque<std::pair<std::function<void(Servizi&)>, bool>> lavori;  // with `solo`
        std::condition_variable cv;
    };
    static constexpr std::size_t kGruppoMassimo = 512;
    void lavora(Storage& db, Coda& coda, bool scrittore);
    static void esegui(Servizi& s, const std::function<void(Servizi&)>& lavoro);
    using Lavori = std::vector<std::function<void(Servizi&)>>;
    void eseguiGruppo(Storage& db, Lavori& lavori, Lavori& soli);
    // Moves what is waiting into `lavori` (up to kGruppoMassimo in all) and `soli`.
    void prendi(Coda& coda, std::size_t massimo, Lavori& lavori, Lavori& soli);
    void eseguiSoli(Storage& db, std::vector<std::function<void(Servizi&)>>& lavori);

    bool gruppi_;
    PrimaDelGruppo primaDelGruppo_;
    StatoConcorso* concorso_;
    CodePush* push_;
    SaluteStorage* salute_;
    std::mutex m_;
    Coda scritture_, letture_;
    bool fermo_ = false;
    const Orologio& orologio_;
    const Configurazione& config_;
    Classifiche& classifiche_;
    LimitiRichieste& limiti_;
    Contatori& contatori_;
    std::vector<std::thread> fili_;
};

}  // namespace tizzo::server
