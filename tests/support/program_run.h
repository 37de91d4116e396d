#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace tizzo::testing {

// How a program run ended and what it wrote.
struct RunResult {
    // The exit status; -1 when the program did not exit by itself (a signal, or killed past
    // its time limit).
    int status = -1;
    std::string out, err;  // standard output, standard error
    std::string said() const { return out + err; }
};

// One run of one of our programs (the headless driver, the desktop game) as a child process:
// the arguments as a list with no shell in between, a standard input of its own (empty unless
// given), changes to the environment, a time limit past which it is killed and, if asked, a
// cap on its address space. Scripts, the input and what it writes are kept in a folder of the
// run's own. Copies share that folder.
class ProgramRun {
public:
    explicit ProgramRun(std::string program);

    ProgramRun& arg(std::string a);
    ProgramRun& args(std::initializer_list<std::string> as);
    // Writes `text` to a new file of the run's folder and passes its path as the next
    // argument (a driver script).
    ProgramRun& script(const std::string& text);
    ProgramRun& input(std::string text);
    ProgramRun& setEnv(std::string name, std::string value);
    ProgramRun& unsetEnv(std::string name);
    // 60 s unless set; a bound for a program that hangs, not a measure of speed.
    ProgramRun& timeLimit(std::chrono::milliseconds limit);
    ProgramRun& addressSpaceLimit(std::size_t bytes);

    RunResult run() const;
    const std::filesystem::path& folder() const { return dir_->path(); }

private:
    std::string program_;
    std::vector<std::string> args_;
    std::string input_;
    std::vector<std::pair<std::string, std::optional<std::string>>> env_;
    std::chrono::milliseconds timeLimit_{60000};
    std::optional<std::size_t> addressSpace_;
    std::shared_ptr<TempDir> dir_ = std::make_shared<TempDir>();
    int scripts_ = 0;
};

#ifdef TIZZO_HEADLESS_BIN
// A run of the headless driver, tizzo-headless.
inline ProgramRun headlessDriver() {
    return ProgramRun(TIZZO_HEADLESS_BIN);
}
#endif

}  // namespace tizzo::testing
