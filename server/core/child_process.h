#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tizzo::server {

// How one child process ended.
struct ChildRun {
    bool started = false;   // false: no pipe or no process could be made
    bool timedOut = false;  // killed (SIGKILL, by its PID) past the wall-time limit
    bool exited = false;    // ended by exit(): `status` is its exit status
    int status = 0;         // exit status, or the signal that ended it
    std::string out;        // its standard output, at most 1 MB kept
    long long cpuMs = 0;    // user + system CPU time it used (wait4's rusage)
};

// Runs `program` with `args` as a child process: fork and execv with an argument vector (no
// shell), standard input and error on /dev/null, standard output read through a pipe. It
// gets SIGKILL when the service dies (PR_SET_PDEATHSIG) and when it has not ended after
// `wall`. Never throws.
ChildRun runChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                  std::chrono::milliseconds wall);

// Why a run gave no usable output, for the log: empty when it exited 0.
std::string childProblem(const ChildRun& run);

}  // namespace tizzo::server
