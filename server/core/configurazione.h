#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tizzo::server {

class FacebookVerifier;
class ReplayPool;

// Replays of the players' logs (`replay_…` keys of the settings file; replay/replay_settings.h).
struct ReplaySettings {
    // off: scores are not checked; record: accepted, marked verified or not; require: a
    // score without a matching verified replay is refused.
    enum class Policy { Off, Record, Require } policy = Policy::Off;
    std::filesystem::path program;  // empty: tizzo-replay beside tizzo-server
    std::filesystem::path assets;   // given as --assets when set
    int workers = 2;                // replays run at once
    int queue = 64;                 // uploads waiting beyond those; more are refused
    int wallSeconds = 10, cpuSeconds = 5, memoryMb = 256;  // limits of one replay
    int seedMinutes = 15;                                  // an issued seed expires after this
    int waitMs = 5000;               // longest a score call waits for its replay
    bool boardVerifiedOnly = false;  // the boards rank verified scores only
};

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
    ReplaySettings replay;
    // Runs the uploaded logs; shared by the endpoints, thread-safe.
    std::shared_ptr<ReplayPool> replays;
};

}  // namespace tizzo::server
