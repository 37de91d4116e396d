/*
 * Backs the game's device and analytics services on a Linux desktop. The constructor settles the
 * device id from disk or makes one, and later calls only read it. Opening an address collects
 * ended children, checks the text, then passes an argument vector to the injected launcher or to a
 * direct spawn, whose pid waits in a list until it is collected. Each analytics event becomes one
 * quoted JSON line appended to the log, carrying the tracking id last given to start, so start has
 * to come first.
 */
#include "platform/sdl/desktop_services.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "config/regular_file.h"

// POSIX leaves it to the program to declare this; spawn passes it on so the browser inherits the
// game's environment.
extern char** environ;

namespace tizzo {

namespace {

constexpr const char* kAppFolder = "tizzo-fumaro";

// An empty HOME counts as unset; the password database comes next and the temporary folder is the
// last resort.
std::filesystem::path home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return std::filesystem::temp_directory_path();
}

// Only composes the path and creates nothing. With XDG_DATA_HOME=/srv/d the result is
// /srv/d/tizzo-fumaro; with it unset, empty or "d" it is .local/share/tizzo-fumaro under home().
std::filesystem::path xdgDir(const char* variable, const char* underHome) {
    // The XDG rules ignore a relative value.
    const char* v = std::getenv(variable);
    std::filesystem::path base =
        v && *v && v[0] == '/' ? std::filesystem::path(v) : home() / underHome;
    return base / kAppFolder;
}

std::string randomHex(std::size_t bytes) {
    std::random_device rd;
    std::string out;
    const char* digits = "0123456789abcdef";
    for (std::size_t i = 0; i < bytes; ++i) {
        // Only the low eight bits are kept, giving exactly two digits: 0xA7 adds "a" and then "7",
        // so 16 bytes make 32 characters.
        unsigned v = rd() & 0xFF;
        out += digits[v >> 4];
        out += digits[v & 0xF];
    }
    return out;
}

std::string utcNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    // The _r form fills the local tm instead of a static buffer shared by the whole process.
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

std::filesystem::path desktopDataDir() {
    return xdgDir("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path desktopCacheDir() {
    return xdgDir("XDG_CACHE_HOME", ".cache");
}

DesktopDevice::DesktopDevice(std::filesystem::path idFile, Launcher launcher)
    : launcher_(std::move(launcher)) {
    // The id this machine made before: a short hex text in a regular file. Anything else
    // (a device, a FIFO, junk) is replaced by a fresh id.
    if (auto kept = readRegularFile(idFile, 256)) {
        std::string t = *kept;
        while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
        // all_of is true for an empty range, so without the first test a blank file would give an
        // empty id.
        if (!t.empty() && std::all_of(t.begin(), t.end(),
                                      [](unsigned char c) { return std::isxdigit(c) != 0; })) {
            id_ = t;
            return;
        }
    }
    id_ = randomHex(16);
    std::error_code ec;
    // The error_code overload reports failure without throwing, so an unwritable folder does not
    // stop construction.
    std::filesystem::create_directories(idFile.parent_path(), ec);
    // When it cannot be kept the id still serves this run.
    replaceFile(idFile, id_);
}

DesktopDevice::~DesktopDevice() {
    // reap does not block, so a browser still open at exit is neither waited for nor closed.
    reap();
}

bool isWebAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
    // Rejects spaces and control characters up to 0x20 anywhere in the address, while UTF-8 bytes
    // above 0x7F pass.
    bool printable = std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20; });
    return scheme && printable;
}

void DesktopDevice::openUrl(const std::string& url) {
    reap();
    if (!isWebAddress(url)) return;
    // The address is a single argument and no shell parses it, so characters such as & or ; need
    // no quoting.
    std::vector<std::string> argv{"xdg-open", url};
    if (launcher_)
        launcher_(argv);
    else
        spawn(argv);
}

bool DesktopDevice::spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // These pointers borrow from argv's strings, which must stay unchanged until the spawn call
    // returns. argv needs at least one entry, since args[0] names the program.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Searches PATH for the program. The result is an error number, not -1, so any nonzero value
    // means nothing was started and no pid is recorded.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void DesktopDevice::reap() {
    // waitpid gives 0 while the child runs, its pid once collected and -1 if there is no such
    // child; the last two both drop the entry.
    std::erase_if(children_, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
}

std::string jsonQuote(const std::string& utf8) {
    std::string out = "\"";
    // Read as unsigned, UTF-8 bytes above 0x7F do not fall under the 0x20 test and are copied
    // unchanged.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

void LogAnalytics::send(const std::string& category, const std::string& action,
                        const std::string& label) {
    std::ostringstream line;
    line << "{\"time\":" << jsonQuote(utcNow()) << ",\"tracking_id\":" << jsonQuote(trackingId_)
         << ",\"category\":" << jsonQuote(category) << ",\"action\":" << jsonQuote(action)
         << ",\"label\":" << jsonQuote(label) << "}\n";
    // Only a regular file takes the events, never what else lies under the name: a link is
    // not followed, and a FIFO without a reader fails at once instead of holding the game.
    const int fd = ::open(
        file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat st {};
    // fstat looks at the descriptor already open, so the check and the write concern the same file
    // even if the name is changed in between.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        if (!warned_)
            std::fprintf(stderr, "tizzo: analytics not written: %s is not a regular file\n",
                         file_.c_str());
        warned_ = true;
        return;
    }
    // One write per event, so a line is never split between two runs.
    const std::string text = line.str();
    // warned_ is tested last, so the write is still attempted for every event after a warning;
    // only the message is held back.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) && !warned_) {
        std::fprintf(stderr, "tizzo: analytics not written to %s\n", file_.c_str());
        warned_ = true;
    }
    ::close(fd);
}

}  // namespace tizzo
