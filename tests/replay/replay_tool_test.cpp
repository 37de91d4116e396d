#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "replay/replay_game.h"
#include "rules/replay/replay_log.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tizzo {
namespace {

using testing::ProgramRun;
using testing::TempDir;

// A game played by the driver's bot, its log saved and what the client would claim for it.
struct Played {
    std::string logPath;
    std::string claimed;    // "score=..." and "order=..." lines, as tizzo-replay prints them
    std::string challenge;  // the challenge text the game ended with
};

class DriverGames {
public:
    DriverGames() {
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs_.path();
        o.platform.temporary = temp_.path();
        o.platform.offline = true;
        o.platform.seed = 11;
        driver_ = std::make_unique<Driver>(o, out_);
        run("set loggato true\nset user_id 1\n");
    }

    Played play(const std::string& setup) {
        const std::string path = (logs_.path() / ("game" + std::to_string(++n_) + ".log")).string();
        run(setup + "goto gioco\nwait 1400\nautoplay\nreplay-save " + path + "\n");
        out_.str("");
        run("replay-orders\nstate sfida_stringa\n");
        Played p{path, {}, {}};
        std::istringstream lines(out_.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("sfida_stringa=", 0) == 0)
                p.challenge = line.substr(14);
            else
                p.claimed += line + "\n";
        }
        return p;
    }

private:
    void run(const std::string& text) {
        std::istringstream script(text);
        driver_->runScript(script);
    }
    TempDir docs_, temp_, logs_;
    std::ostringstream out_;
    std::unique_ptr<Driver> driver_;
    int n_ = 0;
};

testing::RunResult replayTool(const std::vector<std::string>& args) {
    ProgramRun run(TIZZO_REPLAY_BIN);
    run.args({"--assets", TIZZO_ASSET_DIR});
    for (const auto& a : args) run.arg(a);
    return run.run();
}

std::string withoutChallengeAndFrames(const std::string& out) {
    std::istringstream lines(out);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("challenge=", 0) != 0 && line.rfind("frames=", 0) != 0) kept += line + "\n";
    return kept;
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& b) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A classic game on the service's seed, a challenge made, and the same challenge taken by
// another player from its text alone: each replays to the score and served orders the game
// claimed, and the challenge made to the text the game wrote.
TEST(ReplayTool, DriverGamesReplayToTheirScoreAndOrders) {
    DriverGames games;
    const Played classic =
        games.play("set inSfida false\nset user_livello 4\nreplay-seed 987654321\n");
    const Played made = games.play(
        "set inSfida true\nset sfidante true\nset sfida_livello 10\nset sfida_tempo 180\n");
    TempDir dir;
    const std::string textFile = (dir.path() / "challenge.txt").string();
    std::ofstream(textFile) << made.challenge << '\n';
    const Played taken = games.play("set inSfida true\nset sfidante false\nset sfida_stringa " +
                                    made.challenge + "\n");

    struct Case {
        const char* what;
        const Played& game;
        std::vector<std::string> extra;
    };
    const Case cases[] = {
        {"classic", classic, {}},
        {"challenge made", made, {}},
        {"challenge taken", taken, {"--challenge", textFile}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.extra;
        args.push_back(c.game.logPath);
        const auto r = replayTool(args);
        ASSERT_EQ(r.status, 0) << c.what << ": " << r.said();
        EXPECT_EQ(withoutChallengeAndFrames(r.out), c.game.claimed) << c.what;
        EXPECT_NE(c.game.claimed.find("order=1:"), std::string::npos) << c.what << " served";
        EXPECT_NE(r.out.find("\nframes="), std::string::npos) << c.what;
        const bool madeGame = &c.game == &made;
        EXPECT_EQ(r.out.find("challenge=" + made.challenge + "\n") != std::string::npos, madeGame)
            << c.what << ": " << r.out;
    }
    // The seed is the service's: another seed, another game.
    auto log = replay::decode(readBytes(classic.logPath));
    ASSERT_TRUE(log);
    EXPECT_EQ(log->seed, 987654321u);
    log->seed = 1;
    const std::string other = (dir.path() / "other.log").string();
    writeBytes(other, replay::encode(*log));
    const auto r = replayTool({other});
    EXPECT_NE(withoutChallengeAndFrames(r.out), classic.claimed) << r.said();
}

// Ten challenges made one after the other in one app, then replayed one after the other in
// one process: every game's orders come from its own seed, so each replays alone.
TEST(ReplayTool, TenChallengesInOneProcessAllReplay) {
    DriverGames games;
    std::vector<Played> played;
    for (int level = 1; level <= 10; ++level)
        played.push_back(games.play("set inSfida true\nset sfidante true\nset sfida_livello " +
                                    std::to_string(level) + "\nset sfida_tempo 120\n"));
    for (std::size_t i = 0; i < played.size(); ++i) {
        TempDir docs, temp;
        const auto log = replay::decode(readBytes(played[i].logPath));
        ASSERT_TRUE(log) << i;
        const ReplayResult r = replayGame({*log, "", TIZZO_ASSET_DIR, docs.path(), temp.path()});
        std::string claimed = "score=" + std::to_string(r.score) + "\n";
        for (const auto& o : r.orders) claimed += "order=" + o + "\n";
        EXPECT_EQ(claimed, played[i].claimed) << "game " << i + 1;
        EXPECT_EQ(r.challenge, played[i].challenge) << "game " << i + 1;
    }
}

// Logs that are not the game they claim: each refused with exit 2 and one error line.
TEST(ReplayTool, RefusesLogsThatDoNotFitTheGame) {
    DriverGames games;
    const Played made = games.play(
        "set inSfida true\nset sfidante true\nset sfida_livello 3\nset sfida_tempo 120\n");
    const Played taken = games.play("set inSfida true\nset sfidante false\nset sfida_stringa " +
                                    made.challenge + "\n");
    const auto good = replay::decode(readBytes(made.logPath));
    ASSERT_TRUE(good);
    TempDir dir;
    const std::string wrongText = (dir.path() / "wrong.txt").string();
    std::ofstream(wrongText) << made.challenge << "a1b2b1b27b0b12b0c0c0c0b1b0\n";

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> extra;
        const char* error;
    };
    std::vector<Case> cases;
    {
        auto b = readBytes(made.logPath);
        b.resize(b.size() / 2);
        cases.push_back({"truncated", b, {}, "error=deflated body is damaged or truncated"});
    }
    {
        auto l = *good;
        l.endFrame -= 30;
        cases.push_back({"ends before the game",
                         replay::encode(l),
                         {},
                         "error=the game does not end when the log says"});
    }
    {
        auto l = *good;
        l.endFrame += 30;
        cases.push_back(
            {"ends after the game", replay::encode(l), {}, "error=the game ends at frame"});
    }
    {
        auto l = *good;
        l.endFrame += 600;
        l.events.push_back({l.endFrame, replay::EventKind::TouchDown, 600, 300});
        cases.push_back({"input after the game's end",
                         replay::encode(l),
                         {},
                         "error=an input comes after the game's end"});
    }
    cases.push_back({"taken without its text",
                     readBytes(taken.logPath),
                     {},
                     "error=a challenge taken needs its text"});
    cases.push_back({"taken with another text",
                     readBytes(taken.logPath),
                     {"--challenge", wrongText},
                     "error=the challenge text is not the one the log played"});
    for (const Case& c : cases) {
        const std::string path = (dir.path() / "hostile.log").string();
        writeBytes(path, c.bytes);
        std::vector<std::string> args = c.extra;
        args.push_back(path);
        const auto r = replayTool(args);
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.said();
        EXPECT_EQ(r.out.rfind(c.error, 0), 0u) << c.what << ": " << r.out;
        EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << c.what << ": one line";
    }
}

// A log that pauses at once and claims four hours of play (the most a log may) is played to
// its claimed end within the CPU cap and refused: a paused game never ends.
TEST(ReplayTool, ALogOfHoursInThePauseIsRefusedWithinTheCap) {
    replay::Log l;
    l.level = 4;
    l.duration = 120;
    l.seed = 3;
    l.startSlot = 200;
    l.startMs = EventLoop::frameTime(200);
    l.endFrame = replay::kMaxFrames;
    l.events.push_back({30, replay::EventKind::Back});
    TempDir dir;
    const std::string path = (dir.path() / "long.log").string();
    writeBytes(path, replay::encode(l));
    // Four hours of frames cost about 0.6 s of CPU here; a sanitizer's build runs them some
    // times slower, and is given the room for it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    const char* cpu = "20";
#else
    const char* cpu = "2";
#endif
    const auto r = replayTool({"--cpu-seconds", cpu, path});
    EXPECT_EQ(r.status, 2) << r.said();
    EXPECT_EQ(r.out, "error=the game does not end when the log says\n");
}

}  // namespace
}  // namespace tizzo
