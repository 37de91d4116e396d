#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "platform/instance_lock.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

struct Esito {
    int status = -1;
    std::string said;
};

// The desktop game with its own folders (its data folder under dir/data); `env` prefixes
// the command (an `env -u …` list).
Esito desktop(const TempDir& dir, const std::string& env, const std::string& args) {
    const std::string cmd = env + " XDG_DATA_HOME=" + (dir.path() / "data").string() +
                            " timeout 30 " + TIZZO_DESKTOP_BIN + " --documents " +
                            (dir.path() / "d").string() + " --temp " + (dir.path() / "t").string() +
                            " --settings " + (dir.path() / "none.conf").string() + " " + args +
                            " > " + (dir.path() / "out").string() + " 2>&1";
    Esito r;
    const int s = std::system(cmd.c_str());
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    std::ifstream in(dir.path() / "out");
    r.said.assign(std::istreambuf_iterator<char>(in), {});
    return r;
}

// A game nobody can see, or one without its pictures, says what is wrong and stops.
TEST(Desktop, WithoutADisplayOrItsAssetsItSaysWhyAndExitsNonZero) {
    TempDir dir;
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
    Esito r = desktop(dir, noDisplay, "");
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_NE(r.said.find("tizzo: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are "
                          "not set)"),
              std::string::npos)
        << r.said;
    // A display that is named but where nothing answers is said as such.
    r = desktop(dir, noDisplay + " DISPLAY=:987", "");
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_NE(r.said.find("tizzo: no display to open a window on (nothing answers at DISPLAY=:987)"),
              std::string::npos)
        << r.said;

    const std::string dummy = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
    r = desktop(dir, dummy, "--assets " + (dir.path() / "nowhere").string());
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_NE(r.said.find("tizzo: no asset folder at"), std::string::npos) << r.said;

    std::filesystem::create_directories(dir.path() / "empty" / "image");
    r = desktop(dir, dummy, "--assets " + (dir.path() / "empty").string());
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_NE(r.said.find("has no audio/ folder"), std::string::npos) << r.said;
}

TEST(Desktop, ASettingsFileThatIsNoRegularFileStopsItAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    Esito r = desktop(dir, "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                      "--settings " + (dir.path() / "fifo").string());
    EXPECT_EQ(r.status, 2) << r.said;
    EXPECT_NE(r.said.find("is not a regular file"), std::string::npos) << r.said;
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
        Esito r = desktop(dir, "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", "");
        EXPECT_EQ(r.status, 1) << r.said;
        EXPECT_NE(r.said.find("tizzo: the game is already running on the data folder " +
                              data.string()),
                  std::string::npos)
            << r.said;
    }
    InstanceLock again(data);
    EXPECT_TRUE(again.held()) << "the folder is free once the first game has gone";
}

}  // namespace
}  // namespace tizzo
