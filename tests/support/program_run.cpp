/*
 * Runs a program as a child process and reports its exit status and output. Chained setters only
 * store the arguments, the input, the environment changes and the limits; run() then turns them
 * into files and arrays, forks, and polls until the child ends or its deadline passes. The
 * standard streams go through files in the run's folder, so a child that writes a lot cannot block
 * on a full pipe while the parent waits.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tizzo::testing {

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The result points into `strings`, which must outlive it and stay unchanged. The null at the end
// is what execve takes as the end of a list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ProgramRun::ProgramRun(std::string program) : program_(std::move(program)) {}

ProgramRun& ProgramRun::arg(std::string a) {
    args_.push_back(std::move(a));
    return *this;
}

ProgramRun& ProgramRun::args(std::initializer_list<std::string> as) {
    args_.insert(args_.end(), as.begin(), as.end());
    return *this;
}

ProgramRun& ProgramRun::script(const std::string& text) {
    const auto path = folder() / ("script" + std::to_string(++scripts_) + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    return arg(path.string());
}

ProgramRun& ProgramRun::input(std::string text) {
    input_ = std::move(text);
    return *this;
}

ProgramRun& ProgramRun::setEnv(std::string name, std::string value) {
    env_.emplace_back(std::move(name), std::move(value));
    return *this;
}

ProgramRun& ProgramRun::unsetEnv(std::string name) {
    // No value means removal: run() drops the inherited entry and adds nothing in its place.
    env_.emplace_back(std::move(name), std::nullopt);
    return *this;
}

ProgramRun& ProgramRun::timeLimit(std::chrono::milliseconds limit) {
    timeLimit_ = limit;
    return *this;
}

ProgramRun& ProgramRun::addressSpaceLimit(std::size_t bytes) {
    addressSpace_ = bytes;
    return *this;
}

RunResult ProgramRun::run() const {
    // The names are the same for each run, so runs that share a folder must follow one another.
    const auto in = folder() / "stdin", out = folder() / "stdout", err = folder() / "stderr";
    std::ofstream(in, std::ios::binary) << input_;

    // Everything the child needs is made before the fork: after it, a child of a threaded
    // test may only call what is async-signal-safe.
    std::vector<std::string> argv{program_};
    // The program is its own argv[0]. execve does not search PATH, so the program has to be given
    // as a path.
    argv.insert(argv.end(), args_.begin(), args_.end());
    std::vector<std::string> envp;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool changed =
            std::any_of(env_.begin(), env_.end(), [&](const auto& c) { return c.first == name; });
        if (!changed) envp.push_back(entry);
    }
    for (const auto& [name, value] : env_) {
        // The last change of a name wins.
        std::erase_if(envp, [&](const std::string& e) { return e.starts_with(name + "="); });
        if (value) envp.push_back(name + "=" + *value);
    }
    auto argp = pointers(argv);
    auto envpp = pointers(envp);
    const std::string inPath = in.string(), outPath = out.string(), errPath = err.string();
    rlimit cap{};
    if (addressSpace_) cap.rlim_cur = cap.rlim_max = *addressSpace_;

    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int fdIn = ::open(inPath.c_str(), O_RDONLY);
        const int fdOut = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int fdErr = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 127 stands for a failed setup as well as a failed execve; _exit skips the exit handlers
        // and buffers inherited from the parent.
        if (fdIn < 0 || fdOut < 0 || fdErr < 0) ::_exit(127);
        ::dup2(fdIn, 0);
        ::dup2(fdOut, 1);
        ::dup2(fdErr, 2);
        if (addressSpace_ && ::setrlimit(RLIMIT_AS, &cap) != 0) ::_exit(127);
        ::execve(argp[0], argp.data(), envpp.data());
        ::_exit(127);
    }

    RunResult r;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeLimit_;
    for (;;) {
        // Asked before the clock is read, so a child that has already ended keeps its real status
        // even when the deadline has passed.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal, the SIGKILL above included, has no exit code and gives -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readAll(out);
    r.err = readAll(err);
    return r;
}

}  // namespace tizzo::testing
