#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace tizzo {
namespace {

// libcurl and OpenSSL are set up on the loading thread, and a run against a service that
// refuses the connection ends soon after: the moment when state of that thread could outlive
// OpenSSL's exit handler. Every run must end cleanly; under the sanitizers a leak report
// gives the run a failing status. The runs go eight at a time: on a busy machine the loading
// thread is slowest to end, and before the fix about one run in four then leaked.
TEST(CurlExit, ShortDriverRunsAgainstARefusedServiceEndCleanly) {
    constexpr int kOndate = 3, kInsieme = 8;
    for (int ondata = 0; ondata < kOndate; ++ondata) {
        std::vector<std::future<testing::RunResult>> runs;
        for (int i = 0; i < kInsieme; ++i)
            runs.push_back(std::async(std::launch::async, [] {
                testing::TempDir dir;
                return testing::headlessDriver()
                    .args({"--documents", (dir.path() / "d").string(), "--temp",
                           (dir.path() / "t").string(), "--service", "http://127.0.0.1:1/"})
                    .script("wait 3000\n")
                    .run();
            }));
        for (auto& f : runs) {
            const auto r = f.get();
            EXPECT_EQ(r.status, 0) << r.said();
        }
    }
}

}  // namespace
}  // namespace tizzo
