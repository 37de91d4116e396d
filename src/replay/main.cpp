// tizzo-replay: plays a game's input log again on the engine, without a window, and prints
// what the game came to. The service runs it as a child process to check a score; it
// limits its own CPU time and memory first, so no log can hold or crash anything.
//
//   tizzo-replay [--assets DIR] [--challenge FILE] [--cpu-seconds N] [--memory-mb N] LOGFILE
//
// Exit 0: `score=N`, one `order=N:RECORD:POINTS` per served order, `challenge=TEXT` for a
// challenge made, `frames=N`. Exit 2: `error=REASON`, the log refused. Exit 1: bad arguments
// or a file that cannot be read (on stderr).
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/process_limits.h"
#include "replay/replay_game.h"

namespace {

int usage() {
    std::cerr << "usage: tizzo-replay [--assets DIR] [--challenge FILE] [--cpu-seconds N]\n"
                 "                    [--memory-mb N] LOGFILE\n";
    return 1;
}

bool whole(const std::string& text, long lo, long hi, long& out) {
    if (text.empty() || text.size() > 6 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stol(text);
    return out >= lo && out <= hi;
}

// At most `limit` bytes; one more tells the file is too long.
bool readFile(const std::string& path, std::size_t limit, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(limit + 1, '\0');
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

int refuse(const std::string& why) {
    std::cout << "error=" << why << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = TIZZO_ASSET_DIR, challengeFile, logFile;
    long cpuSeconds = 2, memoryMb = 512;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) != 0) {
            if (!logFile.empty()) return usage();
            logFile = a;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        bool ok = true;
        if (a == "--assets")
            assets = v;
        else if (a == "--challenge")
            challengeFile = v;
        else if (a == "--cpu-seconds")
            ok = whole(v, 1, 600, cpuSeconds);
        else if (a == "--memory-mb")
            ok = whole(v, 64, 65536, memoryMb);
        else
            ok = false;
        if (!ok) {
            std::cerr << "error: bad value for " << a << '\n';
            return 1;
        }
    }
    if (logFile.empty()) return usage();
    // Before anything is read.
    if (!tizzo::limitProcess(static_cast<double>(cpuSeconds), static_cast<double>(memoryMb))) {
        std::cerr << "error: cannot set the process limits\n";
        return 1;
    }
    std::string bytes, challenge;
    if (!readFile(logFile, tizzo::replay::kMaxEncodedBytes, bytes)) {
        std::cerr << "error: cannot read " << logFile << '\n';
        return 1;
    }
    if (!challengeFile.empty() && !readFile(challengeFile, 64 * 1024, challenge)) {
        std::cerr << "error: cannot read " << challengeFile << '\n';
        return 1;
    }
    while (!challenge.empty() && (challenge.back() == '\n' || challenge.back() == '\r'))
        challenge.pop_back();
    std::string why;
    auto log = tizzo::replay::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                     bytes.size(), &why);
    if (!log) return refuse(why);
    if (log->mode == tizzo::replay::Mode::ChallengeTaken && challengeFile.empty())
        return refuse("a challenge taken needs its text");
    tizzo::OwnFolder documents("tizzo-replay-docs-"), temporary("tizzo-replay-temp-");
    if (documents.path.empty() || temporary.path.empty()) {
        std::cerr << "error: cannot make a folder for the game\n";
        return 1;
    }
    tizzo::ReplayInput in{*log, challenge, assets, documents.path, temporary.path};
    tizzo::ReplayResult r;
    try {
        r = tizzo::replayGame(in);
    } catch (const tizzo::ReplayRefused& e) {
        return refuse(e.what());
    } catch (const std::exception& e) {
        // Out of memory under the cap, or a game that cannot run its log.
        return refuse(std::string("the replay failed: ") + e.what());
    }
    std::cout << "score=" << r.score << '\n';
    for (const auto& o : r.orders) std::cout << "order=" << o << '\n';
    if (log->mode == tizzo::replay::Mode::ChallengeMade)
        std::cout << "challenge=" << r.challenge << '\n';
    std::cout << "frames=" << r.frames << '\n';
    return 0;
}
