#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/configurazione.h"
#include "core/orologio.h"
#include "domain/challenge/house_games.h"

namespace tizzo::server {

// Plays the challenges sent to the house and closes them when their answer is due. Each
// thread has its own connection: it claims a queued game in one transaction, runs the house
// command with no transaction open, stores the score with a due time in another, and closes
// what is due through the same code as a player's close. A claim is a lease of this process
// (a random id) for the longest a game can take: the servers of one database never play one
// game at once, and a game whose server stopped or died goes back to the queue once its
// lease has run out (on start, or taken by any thread that looks for work), so nothing
// queued is lost and no game is closed twice.
class HouseWorker {
public:
    // `dopoPush` runs after a commit of a house thread that stored a push
    // (`feed/avviso_commit.h`).
    HouseWorker(const Configurazione& config, const Orologio& clock,
                std::function<void()> dopoPush = {});
    ~HouseWorker();
    HouseWorker(const HouseWorker&) = delete;
    HouseWorker& operator=(const HouseWorker&) = delete;

    // Lets the threads end after the game they are playing.
    void stop();

private:
    void work();
    HouseLease lease(Transazione& tx) const;

    const Configurazione& config_;
    const Orologio& clock_;
    std::filesystem::path program_;
    const std::string holder_;  // this process's claims
    std::function<void()> dopoPush_;
    std::mutex m_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// How long a claim holds beyond the longest a game may run (`house_wall_seconds`): the time
// to start the program and store its score.
constexpr std::int64_t kHouseLeaseMargin = 60;

// tizzo-house beside the running tizzo-server.
std::filesystem::path defaultHouseProgram();

}  // namespace tizzo::server
