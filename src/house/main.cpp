// tizzo-house: a house player's answer to a challenge. Plays the challenged player's game
// from the challenge text alone, without a window, and prints the served orders and the
// score. The service runs it as a child process; it limits its own CPU time and memory, so
// no text can hold the machine.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "house/house_game.h"
#include "platform/process_limits.h"

namespace {

int usage() {
    std::cerr << "usage: tizzo-house --challenge TEXT [--level L [--player N]]\n"
                 "                   [--reaction MS] [--jitter MS] [--mistakes RATE]\n"
                 "                   [--seed N] [--assets DIR]\n"
                 "                   [--cpu-seconds S] [--memory-mb M]\n"
                 "Plays the challenged player's game of TEXT and prints one line per served\n"
                 "order and `score=N`. --level L (1-10) with the player's own seed N sets the\n"
                 "skill of a house player of that level; --reaction, --jitter, --mistakes set\n"
                 "it by hand (after --level, they change it). Exit 0 with a score, 2 on bad\n"
                 "arguments, 1 when the game refuses the text or does not end.\n";
    return 2;
}

// A decimal within [lo, hi], the whole text.
bool number(const std::string& text, double lo, double hi, double& out) {
    try {
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= lo && out <= hi;
    } catch (const std::exception&) {
        return false;
    }
}

bool seedOf(const std::string& text, std::uint64_t& out) {
    if (text.empty() || text.size() > 19 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(text);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    tizzo::HouseGame game;
    game.assets = TIZZO_ASSET_DIR;
    double cpuSeconds = 20, memoryMb = 256;
    double level = 0;
    std::uint64_t player = 0;
    // By hand, applied after the level's skill.
    std::optional<double> reaction, jitter, mistakes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage();
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        bool ok = true;
        if (a == "--challenge")
            game.challenge = v;
        else if (a == "--level")
            ok = number(v, 1, 10, level) && level == static_cast<int>(level);
        else if (a == "--player")
            ok = seedOf(v, player);
        else if (a == "--reaction")
            ok = number(v, 0, 5000, reaction.emplace());
        else if (a == "--jitter")
            ok = number(v, 0, 5000, jitter.emplace());
        else if (a == "--mistakes")
            ok = number(v, 0, 1, mistakes.emplace());
        else if (a == "--seed")
            ok = seedOf(v, game.skill.seed);
        else if (a == "--assets")
            game.assets = v;
        else if (a == "--cpu-seconds")
            ok = number(v, 1, 600, cpuSeconds);
        else if (a == "--memory-mb")
            ok = number(v, 64, 65536, memoryMb);
        else
            ok = false;
        if (!ok) {
            std::cerr << "error: bad value for " << a << '\n';
            return 2;
        }
    }
    if (game.challenge.empty()) return usage();
    if (level > 0)
        game.skill = tizzo::skillForLevel(static_cast<int>(level), player, game.skill.seed);
    if (reaction) game.skill.reactionMs = *reaction;
    if (jitter) game.skill.jitterMs = *jitter;
    if (mistakes) game.skill.mistakeRate = *mistakes;
    // Before anything is read: past the CPU limit the kernel ends the process, past the
    // memory limit an allocation fails and the game ends with an error.
    if (!tizzo::limitProcess(cpuSeconds, memoryMb)) {
        std::cerr << "error: cannot set the process limits\n";
        return 1;
    }
    tizzo::OwnFolder documents("tizzo-house-docs-"), temporary("tizzo-house-temp-");
    if (documents.path.empty() || temporary.path.empty()) {
        std::cerr << "error: cannot make a folder for the game\n";
        return 1;
    }
    game.documents = documents.path;
    game.temporary = temporary.path;
    try {
        tizzo::playHouseGame(game, std::cout);
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
