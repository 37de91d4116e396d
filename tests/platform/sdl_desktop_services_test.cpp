/*
 * Tests the desktop's link opener, device id, event log and data folders against real files,
 * processes and environment variables in a temporary folder. Objects are often built twice on the
 * same path, so that the second one can find what the first left on disk. Variables are changed
 * through a scope guard, which keeps one test's settings from reaching the next. Where a fault
 * would block rather than fail, the wait is bounded, so a regression ends as a failed check.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>

#include "platform/sdl/desktop_services.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// Sets an environment variable for one scope and puts the old value back.
class EnvOverride {
public:
    // The old value is copied into a string before the change, because the pointer from getenv may
    // not survive a setenv. A null value means that the variable is to be unset for the scope.
    EnvOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Guards on the same name must end in reverse order of creation, as nested scopes do, or an
    // outer value would be put back too early.
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Held as a bare pointer, so the name must outlive the guard; string literals do.
    const char* name_;
    // No value means the variable was not set at all, which is different from being set to
    // nothing: the destructor then unsets it.
    std::optional<std::string> old_;
};

// Splits at newlines and drops them. A file that cannot be opened gives an empty vector, so
// callers compare the content or the count.
std::vector<std::string> lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

TEST(DesktopDevice, OpensOnlyWebAddressesWithAnArgumentVector) {
    TempDir dir;
    std::vector<std::vector<std::string>> launched;
    // The launcher is replaced by one that records the argument vector and reports success, so no
    // browser starts.
    DesktopDevice device(dir.path() / "device_id", [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The second address has an upper-case scheme and shell characters. It must arrive unchanged
    // as one argument, which holds as long as no shell ever splits or expands it.
    const std::string opened[] = {"http://127.0.0.1:8765/regolamento.aspx",
                                  "HTTPS://example.org/a?b=1&c=$(reboot);`id`"};
    const std::string refused[] = {
        "file:///etc/passwd",   "--help",      "javascript:alert(1)", "/usr/bin/xterm", "",
        "https://ex ample.org", "http://a\nb", "ftp://example.org"};
    for (const auto& url : opened) device.openUrl(url);
    for (const auto& url : refused) device.openUrl(url);
    // An assertion that stops the test, since the next lines index both entries.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", opened[0]}));
    EXPECT_EQ(launched[1], (std::vector<std::string>{"xdg-open", opened[1]}));
}

// The browser started for a link is collected once it has ended: no zombie is left behind
// until the next link.
TEST(DesktopDevice, ABrowserThatEndedIsReaped) {
    TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    {
        // The inner block closes the stream, so the script is complete on disk before it is run.
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nexit 0\n";
    }
    // A new file has no execute permission; without this the script could not be started by name.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // PATH holds just this folder, so the stub is found instead of an installed opener. The script
    // needs no PATH itself: its shell is named in full and exit is built in.
    EnvOverride path("PATH", bin.c_str());
    DesktopDevice device(dir.path() / "device_id");
    device.openUrl("https://example.org/");
    ASSERT_EQ(device.children(), 1u);
    // Bounded: the opener ends at once.
    for (int i = 0; i < 200 && device.children() > 0; ++i) {
        ::usleep(10'000);
        // At most 200 rounds of 10 ms, about two seconds.
        device.reap();
    }
    EXPECT_EQ(device.children(), 0u);
    // waitpid gives 0 while a child still runs and its pid once it has ended; -1 with ECHILD means
    // there is none. errno is cleared first so that a stale value cannot pass the check.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "no child of this process is left";
    EXPECT_EQ(errno, ECHILD);
}

TEST(DesktopDevice, KeepsItsIdAcrossRunsAndReportsTheDesktop) {
    TempDir dir;
    auto file = dir.path() / "sub" / "device_id";
    // The folder "sub" does not exist yet, so keeping the id also depends on the device creating
    // it. This object is gone at the end of the line, and the next one can learn the id just from
    // the file.
    std::string first = DesktopDevice(file).deviceId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    DesktopDevice again(file);
    EXPECT_EQ(again.deviceId(), first);
    EXPECT_NE(DesktopDevice(dir.path() / "other_id").deviceId(), first);
    EXPECT_EQ(again.platformName(), "Linux");
    EXPECT_EQ(again.model(), "Desktop");
    EXPECT_FALSE(again.quitRequested());
    again.quit();
    EXPECT_TRUE(again.quitRequested());
}

TEST(DesktopDevice, AnIdFileThatIsNoSmallHexTextIsReplacedByAFreshId) {
    TempDir dir;
    auto file = dir.path() / "device_id";
    // ASSERT_EQ leaves the lambda alone, not the test, when the FIFO cannot be made.
    auto fifo = [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); };
    // An endless source: reading it to its end would never return.
    auto device = [&] { std::filesystem::create_symlink("/dev/zero", file); };
    auto junk = [&] { std::ofstream(file) << "not hex at all"; };
    for (const auto& spoil : std::vector<std::function<void()>>{fifo, device, junk}) {
        // Removes the link itself, not what it points to. In the first round there is nothing to
        // remove, which is no error.
        std::filesystem::remove(file);
        spoil();
        const std::string id = DesktopDevice(file).deviceId();
        EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
        // symlink_status does not follow links, so a link left in place would fail here even if it
        // led to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
        EXPECT_EQ(DesktopDevice(file).deviceId(), id) << "kept for the next run";
    }
}

TEST(LogAnalytics, WritesOneJsonLinePerEvent) {
    TempDir dir;
    auto log = dir.path() / "analytics.log";
    {
        LogAnalytics a(log);
        a.start("UA-1234-5");
        a.send("Game", "Partita classic", "Partita classic - Livello 3");
    }
    LogAnalytics b(log);  // a later run appends
    b.send("Promo", "Attivazione \"promo\"", "riga\nnuova \\ è");
    auto l = lines(log);
    // Two sends, two lines: start adds none of its own.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_TRUE(std::regex_match(
        l[0], std::regex(R"(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ","tracking_id":"UA-1234-5",)"
                         R"("category":"Game","action":"Partita classic",)"
                         R"("label":"Partita classic - Livello 3"\})")))
        << l[0];
    // In the raw string each backslash stands for itself, so the quote, newline and backslash are
    // expected escaped. An unescaped newline would break the event over two lines.
    EXPECT_NE(l[1].find(R"("action":"Attivazione \"promo\"","label":"riga\nnuova \\ è"})"),
              std::string::npos)
        << l[1];
}

// Whatever lies under the log's name other than a regular file takes no event: a link is
// not written through, and a FIFO nobody reads does not hold the game (run in a child, so a
// hang shows as a failure rather than a stuck suite).
TEST(LogAnalytics, WritesOnlyIntoARegularFile) {
    TempDir dir;
    auto target = dir.path() / "elsewhere.txt";
    std::ofstream(target) << "kept\n";
    auto link = dir.path() / "link.log";
    std::filesystem::create_symlink(target, link);
    LogAnalytics viaLink(link);
    viaLink.send("Game", "a", "b");
    EXPECT_EQ(lines(target), std::vector<std::string>{"kept"}) << "not written through the link";

    auto fifo = dir.path() / "fifo.log";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so the copied test program does not run on into the
    // remaining tests or its exit handlers.
    if (child == 0) {
        LogAnalytics a(fifo);
        a.send("Game", "a", "b");
        ::_exit(0);
    }
    int status = -1;
    pid_t done = 0;
    // 500 rounds of 10 ms give the child about five seconds.
    for (int i = 0; i < 500 && done == 0; ++i) {
        done = ::waitpid(child, &status, WNOHANG);
        if (done == 0) ::usleep(10000);
    }
    // A child that hangs is killed and collected before FAIL returns from the test.
    if (done == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "sending an event to a FIFO held the process";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(LogAnalytics, QuotesEveryControlCharacter) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"a\tb\r", R"("a\tb\r")"},
        {std::string("x\x01y\x1f", 4), R"("x\u0001y\u001f")"},
        {"Però", "\"Però\""},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonQuote(c.in), c.out) << c.in;
}

TEST(DesktopDirs, FollowTheXdgVariablesAndIgnoreRelativeOnes) {
    EnvOverride home("HOME", "/home/gino");
    {
        EnvOverride data("XDG_DATA_HOME", "/srv/data");
        EnvOverride cache("XDG_CACHE_HOME", "/srv/cache");
        EXPECT_EQ(desktopDataDir(), "/srv/data/tizzo-fumaro");
        EXPECT_EQ(desktopCacheDir(), "/srv/cache/tizzo-fumaro");
    }
    // These guards start after the inner ones have ended, so they save the values from before the
    // test. A relative path must count the same as an unset variable: both fall back to a folder
    // under HOME.
    EnvOverride data("XDG_DATA_HOME", "relative/data");
    EnvOverride cache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(desktopDataDir(), "/home/gino/.local/share/tizzo-fumaro");
    EXPECT_EQ(desktopCacheDir(), "/home/gino/.cache/tizzo-fumaro");
}

}  // namespace
}  // namespace tizzo
