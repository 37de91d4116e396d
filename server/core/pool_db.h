#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/servizi.h"

namespace tizzo::server {

// The database worker threads, each with its own connection, so that no I/O thread ever
// waits on the disk. Two groups, each taking its work in arrival order: the writers, and
// the readers on read connections. A read never queues behind writes, so while another
// process holds the write lock (and every writer waits for it) reads are still answered.
class PoolDb {
public:
    // Opens one connection: a read connection when `lettura`.
    using Apri = std::function<std::unique_ptr<Storage>(bool lettura)>;
    struct Dimensioni {
        std::size_t scrittori = 4;
        std::size_t lettori = 4;
    };
    PoolDb(Dimensioni dimensioni, Apri apri, const Orologio& orologio, const Configurazione& config,
           Classifiche& classifiche, LimitiRichieste& limiti, Contatori& contatori);
    ~PoolDb();
    PoolDb(const PoolDb&) = delete;
    PoolDb& operator=(const PoolDb&) = delete;

    void invia(std::function<void(Servizi&)> lavoro, bool lettura = false);
    // Runs what is queued, then stops the threads.
    void ferma();

private:
    struct Coda {
        std::deque<std::function<void(Servizi&)>> lavori;
        std::condition_variable cv;
    };
    void lavora(Storage& db, Coda& coda);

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
