/*
 * Runs a batch of external programs on a small pool of threads. Workers draw indices from a shared
 * atomic counter, so each command is taken once, and each worker waits for its child before taking
 * another. A failure does not stop the rest: the first error recorded in time, not in list order,
 * is thrown after all threads have joined.
 */
#include "process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tizzo::assets {
namespace {

std::string describe(const Command& c) {
    std::string s;
    for (const auto& a : c) s += (s.empty() ? "" : " ") + a;
    return s;
}

// Returns an empty text on success, else what went wrong.
std::string runOne(const Command& c) {
    if (c.empty()) return "empty command";
    std::vector<char*> argv;
    for (const auto& a : c) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so strerror gets rc and not errno.
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (rc != 0) return "cannot start " + c[0] + ": " + std::strerror(rc);
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return "lost track of " + c[0];
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    if (WIFEXITED(status))
        return describe(c) + " exited with " + std::to_string(WEXITSTATUS(status));
    return describe(c) + " was killed";
}

}  // namespace

void runCommands(const std::vector<Command>& commands, unsigned jobs) {
    std::atomic<std::size_t> next{0};
    std::mutex m;
    std::string firstError;
    const auto worker = [&] {
        for (std::size_t i = next++; i < commands.size(); i = next++) {
            std::string err = runOne(commands[i]);
            if (!err.empty()) {
                std::lock_guard lock(m);
                if (firstError.empty()) firstError = err;
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too: jobs = 4 starts three threads, and 0 counts as 1.
    for (unsigned t = 1; t < (jobs == 0 ? 1 : jobs); ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    if (!firstError.empty()) throw std::runtime_error(firstError);
}

}  // namespace tizzo::assets
