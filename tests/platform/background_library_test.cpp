#include "platform/background_library.h"

#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace
}  // namespace tizzo
