/*
 * Checks the driver's command language by running scripts and comparing the printed text exactly,
 * and checks the headless program by its exit status and the folders it leaves. The scripts run on
 * a virtual clock that moves only when a command moves it, so times can be tested to the
 * millisecond. Within one DriverRun the app's state carries over from script to script, which lets
 * a test compare it before and after a command that fails.
 */
#include "driver/driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/app_fixture.h"
#include "support/program_run.h"

namespace tizzo {
namespace {

using testing::headlessDriver;
using testing::TempDir;
using namespace std::chrono_literals;

// The driver is declared last and so destroyed first, while its output stream and folders still
// exist.
struct DriverRun {
    TempDir docs, temp;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    explicit DriverRun(const std::map<std::string, std::string>& files = {}) {
        // Written before the driver is made, so the app finds the files when it starts. Each
        // stream is a temporary that closes at the end of its statement, so the content is on disk
        // by then.
        for (auto& [name, content] : files) std::ofstream(docs.path() / name) << content;
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        // Drops the output of earlier scripts; the driver itself carries on.
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
};

// The page is still the old one at 1300 ms and the new one at 1302, which pins the swap between
// the two.
TEST(Driver, WipeSwapIsVisibleAtTheExactMillisecond) {
    DriverRun r;
    EXPECT_EQ(r.run("page\ngoto classifica\nwait 1300\npage\nwait 2\npage\ntime\n"),
              "page=none\npage=none\npage=classifica\ntime=1302\n");
}

// The pop-up exists from the start with alpha 0, so the test looks at its alpha and visibility and
// not at whether it can be found.
TEST(Driver, BackKeyOnHomeShowsTheExitPopUp) {
    DriverRun r;
    EXPECT_EQ(r.run("goto home\nwait 2200\nfind popUpEsci\nkey back\nfind popUpEsci\n"
                    "state inpausaBack\n"),
              "popUpEsci x=0 y=0 alpha=0 visible=false\n"
              "popUpEsci x=0 y=0 alpha=1 visible=true\ninpausaBack=true\n");
}

// Also fixes some rules of the language: an absent file is reported and is no error, and a value
// may hold spaces but ends before a comment, so "Il Re # comment" stores "Il Re". No command here
// moves the clock, so the frame count is still 0.
TEST(Driver, RestoresAProfileAndReadsFilesAndState) {
    DriverRun r({{"vers_sfide.txt", "True"}, {"id.txt", "77"}, {"nick.txt", "Gino"}});
    EXPECT_EQ(r.run("state user_id\nstate loggato\nstate user_nick\nfile id.txt\n"
                    "file nope.txt\nset sfida_tempo 180\nstate sfida_tempo\n"
                    "set sfidato_nick Il Re # comment\nstate sfidato_nick\nframe\n"),
              "user_id=77\nloggato=true\nuser_nick=Gino\nid.txt=77\nnope.txt absent\n"
              "sfida_tempo=180\nsfidato_nick=Il Re\nframe=0\n");
}

// Frame times are thirds of milliseconds, which floating point cannot hold exactly; from
// any of them the next frame must still be reached.
TEST(Driver, NextFrameAlwaysRunsExactlyTheNextDisplayFrame) {
    DriverRun r;
    r.run("wait 1400\n");
    auto& loop = r.driver->headless().loop;
    // At 50/3 ms a frame this covers 50 seconds of frame times, with many different roundings.
    for (int i = 0; i < 3000; ++i) {
        const double before = loop.now();
        const auto frames = loop.frameCount();
        r.driver->nextFrame();
        ASSERT_EQ(loop.frameCount(), frames + 1) << "from " << before;
        // Exact equality of doubles is meant: the clock must take the frame's own computed time,
        // so rounding errors cannot add up from frame to frame.
        ASSERT_EQ(loop.now(), EventLoop::frameTime(loop.frameCount())) << "from " << before;
    }
}

// Unknown commands, fields, targets and pages fail in the same way as malformed numbers.
TEST(Driver, BadCommandsThrow) {
    DriverRun r;
    for (const char* bad : {"jump\n", "wait x\n", "state nofield\n", "set sfida_tempo abc\n",
                            "tap nessuno\n", "goto nessuna\n", "press 5\n", "touch up 1 2\n"}) {
        EXPECT_THROW(r.run(bad), DriverError) << bad;
    }
    // The failures have neither moved the clock nor stopped the driver from taking more commands.
    // Comments and empty lines print nothing.
    EXPECT_EQ(r.run("# only a comment\n\ntime\n"), "time=0\n");
}

// Numbers that are not finite or not in range fail the command before anything happens:
// no timer fires, no frame runs, no touch arrives.
TEST(Driver, BadNumbersFailTheCommandAndLeaveTheAppAsItWas) {
    DriverRun r;
    r.run("goto help\nwait 1400\n");
    const char* const bad[] = {
        "wait nan",
        "wait inf",
        "wait -inf",
        "wait 1e12",
        "wait -1",
        "wait 3600001",
        "wait 0x",
        "wait 5ms",
        "touch began nan 5",
        "touch began 5 inf",
        "touch began 1e12 5",
        "drag 1 1 2 2 1e12",
        "drag 1 1 2 2 nan",
        "drag 1 1 2 2 0",
        "drag 1 1 2 2 2.5",
        "drag nan 1 2 2 3",
        "drag 1 1 1e300 2 3",
        "press 1e12",
        "press nan",
        "press -1",
        "press 1.5",
        "press 0",
        "autoplay nan",
        "autoplay inf",
        "set middleX nan",
        "set middleX inf",
        "set sfida_tempo 1e12",
    };
    // A snapshot of the clock, the frame count and the scene, compared again after every bad line,
    // so the line that changed something is the one named.
    const std::string before = r.run("time\nframe\ndump\n");
    for (const char* line : bad) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
        try {
            r.run(std::string(line) + "\n");
            ADD_FAILURE() << line << " did not fail";
        } catch (const DriverError& e) {
            EXPECT_NE(std::string(e.what()), "") << line;
        }
        EXPECT_EQ(r.run("time\nframe\ndump\n"), before) << line;
    }
    // The limits themselves are fine.
    EXPECT_NO_THROW(r.run("wait 0\ntouch began -100000 100000\ntouch ended 0 0\n"));
    EXPECT_NO_THROW(r.run("drag 10 10 20 20 1\nwait 3600000\n"));
    // 1400 from the start, 16.667 for the drag of one frame and 3600000 for the longest wait
    // allowed; the wait of 0 and the two touches take no time.
    EXPECT_EQ(r.run("time\n"), "time=3601416.667\n");
}

TEST(Driver, TheBinaryRefusesABadSeedAndASettingsFileThatIsNoRegularFile) {
    TempDir dir;
    const auto fifo = dir.path() / "settings.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Builds a new run on each call, so the options of one case do not pile up in the next.
    const auto driver = [&] {
        return headlessDriver().args({"--documents", (dir.path() / "d").string()}).input("time\n");
    };
    // The time limit: a FIFO used to block the driver for ever.
    const auto r = driver().args({"--settings", fifo.string()}).timeLimit(20s).run();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.said().find("error: cannot read settings file"), std::string::npos) << r.said();
    EXPECT_NE(r.said().find("not a regular file"), std::string::npos) << r.said();
    // Status 2 for a bad option value, where the unreadable settings file above gives 1.
    for (const char* seed : {"-1", "12abc", "nan", ""})
        EXPECT_EQ(driver().args({"--seed", seed}).run().status, 2) << seed;
}

TEST(Driver, BinaryExitsNonZeroOnErrorAndZeroAtTheEnd) {
    TempDir dir;
    const std::string documents = (dir.path() / "d").string();
    EXPECT_EQ(headlessDriver().args({"--documents", documents}).script("time\n").run().status, 0);
    // A good command before the bad one does not save the run: the error decides the status.
    const auto bad =
        headlessDriver().args({"--documents", documents}).script("time\nbogus\n").run();
    EXPECT_NE(bad.status, 0);
    // Checked apart, since -1 would also pass as non-zero.
    EXPECT_NE(bad.status, -1) << "it exits by itself";
}

// The folders a run makes for itself go when it ends, however it ends; folders it was given
// stay.
TEST(Driver, BinaryRemovesOnlyTheFoldersItMade) {
    // The first stands in for the system's temporary folder, where the program makes its own; the
    // second holds the folder named on the command line.
    TempDir tmp, given;
    struct Case {
        const char* lines;
        bool ok;
    } cases[] = {{"time\n", true}, {"time\nbogus\n", false}};
    for (const auto& c : cases) {
        // No --temp is given, so the program has to make a temporary folder itself. The docs
        // folder does not exist before the first run and must outlast both.
        const auto r = headlessDriver()
                           .setEnv("TMPDIR", tmp.path().string())
                           .args({"--documents", (given.path() / "docs").string()})
                           .script(c.lines)
                           .run();
        EXPECT_EQ(r.status == 0, c.ok) << c.lines << r.said();
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "its own temporary folder is gone";
        EXPECT_TRUE(std::filesystem::is_directory(given.path() / "docs")) << "the given one stays";
    }
}

}  // namespace
}  // namespace tizzo
