#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "storage/storage.h"

namespace tizzo::server {

// House players: accounts marked house, with nicknames that say so ("Casa Rovenza K") and an
// address of a reserved domain that no mail reaches, each with a level its games are played
// at (1 weakest to 10).

// Makes `count` new house players, their levels taken from `levels` in turn; returns their
// ids.
std::vector<std::int64_t> addHousePlayers(Transazione& tx, std::int64_t count,
                                          const std::vector<int>& levels, std::int64_t now);
// A house player's new level; false when the id is no house player.
bool tuneHousePlayer(Transazione& tx, std::int64_t account, int level);

struct HousePlayerRow {
    std::int64_t id = 0;
    std::string nick;
    int level = 0;
    std::int64_t played = 0, won = 0, lost = 0, points = 0;
    std::int64_t pending = 0;  // games queued, being played or waiting for their due time
};
std::vector<HousePlayerRow> listHousePlayers(Transazione& tx);

}  // namespace tizzo::server
