#pragma once

#include <functional>
#include <vector>

#include "core/configurazione.h"
#include "core/orologio.h"
#include "storage/storage.h"

namespace tizzo::server {

class Classifiche;
class SaluteStorage;
class StatoConcorso;
class Contatori;
class LimitiRichieste;
class ReplayPool;
class CodePush;

// What a handler works with. One per database worker thread: `db` is that thread's own
// connection; the rest is shared and thread-safe.
struct Servizi {
    Storage& db;
    const Orologio& orologio;
    const Configurazione& config;
    Classifiche& classifiche;
    LimitiRichieste& limiti;  // per client address and rule (`core/limiti_richieste.h`)
    Contatori& contatori;     // what is counted, not logged line by line
    // On a writer committing a group: what must wait for the commit (answers, the boards in
    // memory) is queued here and runs after it; elsewhere null, and it runs at once.
    std::vector<std::function<void()>>* dopoCommit = nullptr;
    StatoConcorso* concorso = nullptr;  // the contest poll's answer kept for the I/O threads
    CodePush* push = nullptr;           // the devices' push queues kept for the I/O threads
    SaluteStorage* salute = nullptr;    // whether the database takes writes, for the liveness check
};

// Runs `f` once what the handler wrote so far is durable.
inline void dopoIlCommit(Servizi& s, std::function<void()> f) {
    if (s.dopoCommit)
        s.dopoCommit->push_back(std::move(f));
    else
        f();
}

// What an I/O thread may answer from, without the database: state kept in memory and fed by
// the commits. Thread-safe.
struct Memoria {
    const Classifiche& classifiche;
    const StatoConcorso& concorso;
    ReplayPool* replays = nullptr;  // the logs being replayed, which a score call waits for
    CodePush* push = nullptr;       // thread-safe; an answer from it drops what the device saw
    const SaluteStorage* salute = nullptr;  // whether the database took a write a moment ago
};

}  // namespace tizzo::server
