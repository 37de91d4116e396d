/*
 * Checks ProgramRun against real /bin/sh children: streams, arguments, environment, time limit and
 * script files. Each test builds a small shell line with shell() and compares what run() brings
 * back.
 */
#include "support/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace tizzo::testing {
namespace {

using namespace std::chrono_literals;

ProgramRun shell(const std::string& line) {
    ProgramRun run("/bin/sh");
    run.args({"-c", line});
    return run;
}

TEST(ProgramRun, GivesTheStatusTheStreamsApartAndItsOwnInput) {
    const auto r = shell("read a; echo \"got $a\"; echo oops >&2; exit 3").input("hello\n").run();
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "got hello\n");
    EXPECT_EQ(r.err, "oops\n");
    EXPECT_EQ(r.said(), "got hello\noops\n");
    // Without an input it reads an empty one rather than the test's own.
    EXPECT_EQ(shell("cat").run().out, "");
}

TEST(ProgramRun, ArgumentsReachTheProgramAsTheyAreWithoutAShell) {
    // With `sh -c`, the first argument after the line becomes $0, so "x" is missing from "$@" and
    // from the output.
    const auto r = shell("printf '[%s]' \"$@\"").args({"x", "two words", "", "'q'", "$HOME"}).run();
    EXPECT_EQ(r.out, "[two words][]['q'][$HOME]");
}

TEST(ProgramRun, ChangesOnlyTheEnvironmentItIsTold) {
    ::setenv("TIZZO_RUN_KEPT", "kept", 1);
    ::setenv("TIZZO_RUN_GONE", "there", 1);
    // `${NAME-unset}` gives "unset" only for a name that is absent, which tells a removed variable
    // from an empty one.
    const auto r = shell("echo \"$TIZZO_RUN_KEPT ${TIZZO_RUN_GONE-unset} $TIZZO_RUN_NEW\"")
                       .unsetEnv("TIZZO_RUN_GONE")
                       .setEnv("TIZZO_RUN_NEW", "first")
                       .setEnv("TIZZO_RUN_NEW", "last")
                       .run();
    EXPECT_EQ(r.out, "kept unset last\n");
    ::unsetenv("TIZZO_RUN_KEPT");
    ::unsetenv("TIZZO_RUN_GONE");
}

// A program that hangs is killed at its limit and reported as not having exited.
TEST(ProgramRun, AProgramPastItsTimeLimitIsKilled) {
    // The kill reaches one process; `exec` makes the sleep that process, so none lingers for 30 s.
    EXPECT_EQ(shell("exec sleep 30").timeLimit(100ms).run().status, -1);
    EXPECT_EQ(shell("exit 0").timeLimit(10s).run().status, 0);
}

TEST(ProgramRun, AScriptIsAFileOfTheRunsFolder) {
    auto run = shell("cat \"$1\"; echo \"$1\"").arg("sh");
    const auto r = run.script("time\nframe\n").run();
    // "time\n" is 5 characters and "frame\n" 6, so the echoed path starts at 11.
    EXPECT_EQ(r.out.substr(0, 11), "time\nframe\n");
    EXPECT_EQ(r.out.find(run.folder().string()), 11u) << r.out;
}

}  // namespace
}  // namespace tizzo::testing
