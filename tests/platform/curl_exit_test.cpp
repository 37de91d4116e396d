#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"

namespace tizzo {
namespace {

// libcurl and OpenSSL are set up on the loading thread, and a run against a service that
// refuses the connection ends soon after: the moment when state of that thread could outlive
// OpenSSL's exit handler. Every run must end cleanly; under the sanitizers a leak report
// gives the run a failing status. Ten runs, as one caught it in about two before the fix.
TEST(CurlExit, ShortDriverRunsAgainstARefusedServiceEndCleanly) {
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        testing::TempDir dir;
        const auto r = testing::headlessDriver()
                           .args({"--documents", (dir.path() / "d").string(), "--temp",
                                  (dir.path() / "t").string(), "--service", "http://127.0.0.1:1/"})
                           .script("wait 3000\n")
                           .run();
        ASSERT_EQ(r.status, 0) << r.said();
    }
}

}  // namespace
}  // namespace tizzo
