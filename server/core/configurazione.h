#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tizzo::server {

class FacebookVerifier;

// The house players' settings (`house_…` keys of the settings file).
struct HouseSettings {
    // The program that plays a house game; empty: tizzo-house beside tizzo-server.
    std::filesystem::path program;
    // Games played at once (worker threads); 0 plays none (they wait in the queue).
    int workers = 1;
    // Challenges one player may send to the house in a day.
    int dailyCap = 20;
    // The answer comes this many seconds after the game was played, drawn in the range.
    int delayMin = 120, delayMax = 600;
    // A game that has not ended after this many seconds of wall time is stopped.
    int wallSeconds = 60;
    // Whether house players are ranked on the general board (they always are on the
    // challenge board, where they play).
    bool onGeneralBoard = false;
};

// What the running service was started with; read-only once serving.
struct Configurazione {
    std::filesystem::path db;
    std::filesystem::path media;
    std::string suffissoPunteggio;  // score_suffix of the shared settings file
    bool orologioDiProva = false;
    // Checks Facebook access tokens; none: Facebook sign-in and linking are refused.
    std::shared_ptr<const FacebookVerifier> facebook;
    HouseSettings house;
};

}  // namespace tizzo::server
