/*
 * Runs a program to its end or its time limit and collects what it prints. The parent prepares the
 * arguments and a pipe, forks, reads until end of file or the deadline, kills a late child, then
 * reaps it for its status and CPU time. childProblem turns the resulting record into a message.
 */
#include "core/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace tizzo::server {

namespace {
constexpr std::size_t kMaxOutput = 1 << 20;

long long millis(const timeval& t) {
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_usec / 1000;
}
}  // namespace

ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                  std::chrono::milliseconds wall) {
    ChildRun run;
    // Everything the child needs is made before the fork: after it, only calls that are
    // safe in a copy of a threaded process.
    const std::string path = program.string();
    // argv points into these strings, so the vector must stay unchanged from here until execv.
    std::vector<std::string> owned{path};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);

    int fds[2];
    // Close-on-exec drops both pipe ends in the new program; the copy dup2 puts on standard output
    // does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) return run;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return run;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect would send no signal; a changed parent PID
        // reveals that case.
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
    // While the parent held its own write end, read would never report end of file.
    close(fds[1]);
    run.started = true;

    const auto deadline = std::chrono::steady_clock::now() + wall;
    char buf[4096];
    for (;;) {
        // The time left is worked out anew each round, so interrupted calls or output arriving in
        // small pieces do not extend the limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the cap, output is still read but dropped, so the child does not block on a full
        // pipe.
        if (run.out.size() < kMaxOutput) run.out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // The child is ours and not yet reaped, so its PID cannot have been reused.
    if (run.timedOut) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.cpuMs = millis(usage.ru_utime) + millis(usage.ru_stime);
    if (WIFEXITED(status)) {
        run.exited = true;
        run.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.status = WTERMSIG(status);
    }
    return run;
}

std::string childProblem(const ChildRun& run) {
    if (!run.started) return "no process";
    // Tested before the signal case, because a child killed at the deadline also has exited false.
    if (run.timedOut) return "no end within the wall-time limit";
    if (!run.exited) return "ended by signal " + std::to_string(run.status);
    if (run.status != 0) return "exit status " + std::to_string(run.status);
    return "";
}

}  // namespace tizzo::server
