#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "platform/instance_lock.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tizzo {
namespace {

using testing::ProgramRun;
using testing::RunResult;
using testing::TempDir;
using namespace std::chrono_literals;

// The desktop game with its own folders (its data folder under dir/data) and no settings
// file.
ProgramRun desktop(const TempDir& dir) {
    ProgramRun run(TIZZO_DESKTOP_BIN);
    run.timeLimit(30s)
        .setEnv("XDG_DATA_HOME", (dir.path() / "data").string())
        .args({"--documents", (dir.path() / "d").string(), "--temp", (dir.path() / "t").string(),
               "--settings", (dir.path() / "none.conf").string()});
    return run;
}

// With SDL's dummy video and audio drivers, as where no display is wanted.
ProgramRun dummyDesktop(const TempDir& dir) {
    auto run = desktop(dir);
    run.setEnv("SDL_VIDEODRIVER", "dummy").setEnv("SDL_AUDIODRIVER", "dummy");
    return run;
}

// A game nobody can see, or one without its pictures, says what is wrong and stops.
TEST(Desktop, WithoutADisplayOrItsAssetsItSaysWhyAndExitsNonZero) {
    TempDir dir;
    RunResult r = desktop(dir)
                      .unsetEnv("DISPLAY")
                      .unsetEnv("WAYLAND_DISPLAY")
                      .unsetEnv("SDL_VIDEODRIVER")
                      .run();
    EXPECT_EQ(r.status, 1) << r.said();
    EXPECT_NE(r.said().find("tizzo: no display to open a window on (DISPLAY and WAYLAND_DISPLAY "
                            "are not set)"),
              std::string::npos)
        << r.said();
    // A display that is named but where nothing answers is said as such.
    r = desktop(dir)
            .setEnv("DISPLAY", ":987")
            .unsetEnv("WAYLAND_DISPLAY")
            .unsetEnv("SDL_VIDEODRIVER")
            .run();
    EXPECT_EQ(r.status, 1) << r.said();
    EXPECT_NE(
        r.said().find("tizzo: no display to open a window on (nothing answers at DISPLAY=:987)"),
        std::string::npos)
        << r.said();

    r = dummyDesktop(dir).args({"--assets", (dir.path() / "nowhere").string()}).run();
    EXPECT_EQ(r.status, 1) << r.said();
    EXPECT_NE(r.said().find("tizzo: no asset folder at"), std::string::npos) << r.said();

    std::filesystem::create_directories(dir.path() / "empty" / "image");
    r = dummyDesktop(dir).args({"--assets", (dir.path() / "empty").string()}).run();
    EXPECT_EQ(r.status, 1) << r.said();
    EXPECT_NE(r.said().find("has no audio/ folder"), std::string::npos) << r.said();
}

TEST(Desktop, ASettingsFileThatIsNoRegularFileStopsItAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    const RunResult r =
        dummyDesktop(dir).args({"--settings", (dir.path() / "fifo").string()}).run();
    EXPECT_EQ(r.status, 2) << r.said();
    EXPECT_NE(r.said().find("is not a regular file"), std::string::npos) << r.said();
}

// Two copies on one data folder would share one profile and one push token.
TEST(Desktop, OneGamePerDataFolder) {
    TempDir dir;
    const auto data = dir.path() / "data" / "tizzo-fumaro";
    {
        InstanceLock first(data);
        ASSERT_TRUE(first.held()) << first.problem();
        InstanceLock second(data);
        EXPECT_FALSE(second.held());
        EXPECT_NE(second.problem().find("already running"), std::string::npos) << second.problem();
        // The game itself, started while this one holds the folder, says so and stops.
        const RunResult r = dummyDesktop(dir).run();
        EXPECT_EQ(r.status, 1) << r.said();
        EXPECT_NE(r.said().find("tizzo: the game is already running on the data folder " +
                                data.string()),
                  std::string::npos)
            << r.said();
    }
    InstanceLock again(data);
    EXPECT_TRUE(again.held()) << "the folder is free once the first game has gone";
}

}  // namespace
}  // namespace tizzo
