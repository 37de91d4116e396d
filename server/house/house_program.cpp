/*
 * Plays one house game by running an external command and reading the score from the text it
 * prints. The list from houseGameArgs is meant for runHouseProgram, which returns either a score
 * or the reason there is none.
 */
#include "house/house_program.h"

#include <string_view>

#include "core/child_process.h"
#include "core/testo.h"

namespace tizzo::server {

namespace {

// The last `score=N` line of the output.
std::optional<std::int64_t> scoreLine(const std::string& out) {
    std::optional<std::int64_t> score;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        // The last line may come without a newline.
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        // The prefix is 6 characters long, so score=1200 passes 1200 to intero with the limits 0
        // and 1,000,000.
        if (line.starts_with("score=")) score = intero(line.substr(6), 0, 1'000'000);
        start = end + 1;
    }
    return score;
}

}  // namespace

std::vector<std::string> houseGameArgs(const std::string& config, int level, std::int64_t skillSeed,
                                       std::int64_t seed) {
    return {"--challenge", config,
            "--level",     std::to_string(level),
            "--player",    std::to_string(skillSeed),
            "--seed",      std::to_string(seed)};
}

HouseProgramRun runHouseProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                std::chrono::milliseconds wall) {
    const ChildRun run = runChild(program, args, wall);
    // Checked before the output, so a score printed by a child that then failed does not count.
    if (auto problem = childProblem(run); !problem.empty()) return {std::nullopt, problem};
    auto score = scoreLine(run.out);
    if (!score) return {std::nullopt, "no score line"};
    return {score, ""};
}

}  // namespace tizzo::server
