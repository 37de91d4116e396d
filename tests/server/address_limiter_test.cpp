#include "core/address_limiter.h"

#include <gtest/gtest.h>

namespace tizzo::server {
namespace {

TEST(AddressLimiter, CountsPerAddressWithinItsWindow) {
    AddressLimiter l(3, 10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(l.blocked("10.0.0.1", 100));
        l.count("10.0.0.1", 100 + i);
    }
    EXPECT_TRUE(l.blocked("10.0.0.1", 103));
    EXPECT_TRUE(l.blocked("10.0.0.1", 109));
    EXPECT_FALSE(l.blocked("10.0.0.2", 103));  // another address has its own count
    EXPECT_FALSE(l.blocked("10.0.0.1", 110));  // the window started at 100 is over
    l.count("10.0.0.1", 110);
    EXPECT_FALSE(l.blocked("10.0.0.1", 110));  // and a new one starts from this event
}

TEST(AddressLimiter, TakeRefusesOnceTheLimitIsReached) {
    AddressLimiter l(2, 60);
    EXPECT_TRUE(l.take("::1", 0));
    EXPECT_TRUE(l.take("::1", 1));
    EXPECT_FALSE(l.take("::1", 2));
    EXPECT_FALSE(l.take("::1", 59));
    EXPECT_TRUE(l.take("::1", 60));
}

TEST(AddressLimiter, RemembersABoundedNumberOfAddresses) {
    AddressLimiter l(1, 100, 4);
    for (int i = 0; i < 4; ++i) l.count("a" + std::to_string(i), i);
    // Full: the oldest window goes to make room, the others stay held back.
    l.count("b", 10);
    EXPECT_FALSE(l.blocked("a0", 10));
    for (const char* k : {"a1", "a2", "a3", "b"}) EXPECT_TRUE(l.blocked(k, 10)) << k;
    // Windows that are over go first.
    l.count("c", 101);
    l.count("d", 102);
    EXPECT_TRUE(l.blocked("b", 102));
    EXPECT_TRUE(l.blocked("c", 102));
    EXPECT_TRUE(l.blocked("d", 102));
}

}  // namespace
}  // namespace tizzo::server
