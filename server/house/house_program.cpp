#include "house/house_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/testo.h"

namespace tizzo::server {

namespace {

constexpr std::size_t kMaxOutput = 1 << 20;

// The last `score=N` line of the output.
std::optional<std::int64_t> scoreLine(const std::string& out) {
    std::optional<std::int64_t> score;
    for (std::size_t start = 0; start < out.size();) {
        std::size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        if (line.starts_with("score=")) score = intero(line.substr(6), 0, 1'000'000);
        start = end + 1;
    }
    return score;
}

}  // namespace

std::vector<std::string> houseGameArgs(const std::string& config, int level,
                                       std::int64_t skillSeed, std::int64_t seed) {
    return {"--challenge", config,
            "--level",     std::to_string(level),
            "--player",    std::to_string(skillSeed),
            "--seed",      std::to_string(seed)};
}

HouseProgramRun runHouseProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                std::chrono::milliseconds wall) {
    // Everything the child needs is made before the fork: after it, only calls that are
    // safe in a copy of a threaded process.
    const std::string path = program.string();
    std::vector<std::string> owned{path};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {std::nullopt, "no pipe"};
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {std::nullopt, "no process"};
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        const int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        dup2(fds[1], STDOUT_FILENO);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);

    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + wall;
    bool timedOut = false;
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (out.size() < kMaxOutput) out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut) return {std::nullopt, "no end within the wall-time limit"};
    if (WIFSIGNALED(status))
        return {std::nullopt, std::string("ended by signal ") + std::to_string(WTERMSIG(status))};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {std::nullopt, "exit status " + std::to_string(WEXITSTATUS(status))};
    auto score = scoreLine(out);
    if (!score) return {std::nullopt, "no score line"};
    return {score, ""};
}

}  // namespace tizzo::server
