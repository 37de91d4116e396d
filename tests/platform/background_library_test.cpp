#include "platform/background_library.h"

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

namespace tizzo {
namespace {

struct LibcApi {
    std::size_t (*strlen)(const char*) = nullptr;
    int (*missing)() = nullptr;
};

// A library that is not there, or lacks a call, is refused with the reason; one that has
// them all gives working calls.
TEST(BackgroundLibrary, OpensAndBindsOrSaysWhy) {
    auto none = openAndBind<LibcApi>(
        "libtizzo-nowhere.so.9", [](auto& bind, LibcApi& a) { return bind("strlen", a.strlen); });
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.error.find("cannot open libtizzo-nowhere.so.9"), std::string::npos)
        << none.error;

    auto lacking = openAndBind<LibcApi>("libc.so.6", [](auto& bind, LibcApi& a) {
        return bind("strlen", a.strlen) && bind("tizzo_no_such_call", a.missing);
    });
    EXPECT_FALSE(lacking.ok);
    EXPECT_EQ(lacking.error, "libc.so.6 has no tizzo_no_such_call");

    auto libc = openAndBind<LibcApi>(
        "libc.so.6", [](auto& bind, LibcApi& a) { return bind("strlen", a.strlen); });
    ASSERT_TRUE(libc.ok) << libc.error;
    EXPECT_EQ(libc.api.strlen("grill"), 5u);
}

int slowWork() {
    return 42;
}

TEST(BackgroundLibrary, ALoadRunsOnceAndItsResultIsKept) {
    BackgroundLoad<int> load(slowWork);
    EXPECT_EQ(load.get(), 42);
    EXPECT_TRUE(load.within(0));
    ASSERT_NE(load.ifDone(), nullptr);
    EXPECT_EQ(load.ifDone(), &load.get()) << "the same result, not a second load";
    load.finish();
}

// Jobs posted together run one after the other on the one background thread, in order, and
// jobs posted after it has gone start a new one.
TEST(BackgroundWorker, RunsEveryJobInOrder) {
    std::mutex m;
    std::vector<int> ran;
    std::vector<std::future<void>> done;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 20; ++i) {
            auto p = std::make_shared<std::promise<void>>();
            done.push_back(p->get_future());
            runInBackground([&, p, i, round] {
                std::lock_guard lock(m);
                ran.push_back(round * 100 + i);
                p->set_value();
            });
        }
        for (auto& d : done) d.wait();
        done.clear();
    }
    ASSERT_EQ(ran.size(), 40u);
    for (std::size_t k = 0; k < ran.size(); ++k)
        EXPECT_EQ(ran[k], static_cast<int>(k / 20 * 100 + k % 20));
}

}  // namespace
}  // namespace tizzo
