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

// A few database worker threads, each with its own connection, so that no I/O thread ever
// waits on the disk. Work is taken in arrival order.
class PoolDb {
public:
    using Apri = std::function<std::unique_ptr<Storage>()>;
    PoolDb(std::size_t fili, const Apri& apri, const Orologio& orologio,
           const Configurazione& config, Classifiche& classifiche);
    ~PoolDb();
    PoolDb(const PoolDb&) = delete;
    PoolDb& operator=(const PoolDb&) = delete;

    void invia(std::function<void(Servizi&)> lavoro);
    // Runs what is queued, then stops the threads.
    void ferma();

private:
    void lavora(Storage& db);

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void(Servizi&)>> coda_;
    bool fermo_ = false;
    const Orologio& orologio_;
    const Configurazione& config_;
    Classifiche& classifiche_;
    std::vector<std::thread> fili_;
};

}  // namespace tizzo::server
