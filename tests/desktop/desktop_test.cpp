#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tizzo {
namespace {

using testing::ProgramRun;
using testing::RunResult;
using testing::TempDir;
using namespace std::chrono_literals;

// The desktop game with its own folders and no settings file.
ProgramRun desktop(const TempDir& dir) {
    ProgramRun run(TIZZO_DESKTOP_BIN);
    run.timeLimit(30s).args({"--documents", (dir.path() / "d").string(), "--temp",
                             (dir.path() / "t").string(), "--settings",
                             (dir.path() / "none.conf").string()});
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
    EXPECT_NE(r.said().find("tizzo: no display to open a window on"), std::string::npos)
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

}  // namespace
}  // namespace tizzo
