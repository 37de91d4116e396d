#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tizzo::server {

// One run of the house command as a child process.
struct HouseProgramRun {
    std::optional<std::int64_t> score;  // from its `score=N` line, when it exited 0
    std::string problem;                // why there is none, for the log
};

// Runs `program` with `args` (fork and exec with an argument vector, no shell), its output
// read through a pipe (at most 1 MB kept), and waits for it at most `wall`; past that it is
// killed. The child dies with the service (it gets SIGKILL when its parent ends).
HouseProgramRun runHouseProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                std::chrono::milliseconds wall);

// The arguments of one house game: the challenge text, the house player's level and skill
// seed, the game's own seed.
std::vector<std::string> houseGameArgs(const std::string& config, int level,
                                       std::int64_t skillSeed, std::int64_t seed);

}  // namespace tizzo::server
