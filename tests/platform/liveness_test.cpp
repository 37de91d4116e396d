#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/event_loop.h"
#include "platform/handle.h"

namespace tizzo {
namespace {

TEST(Liveness, AGuardDiesWithItsOwner) {
    Liveness::Guard never;
    EXPECT_FALSE(never.alive());
    EXPECT_FALSE(static_cast<bool>(never));

    Liveness::Guard g, copy;
    {
        Liveness owner;
        EXPECT_TRUE(owner.alive());
        g = owner.guard();
        copy = g;
        EXPECT_TRUE(g.alive());
        EXPECT_TRUE(static_cast<bool>(copy));
    }
    EXPECT_FALSE(g.alive());
    EXPECT_FALSE(copy.alive());
}

// A page is built and torn down many times over one object: the callbacks of one build must
// not run in the next.
TEST(Liveness, EndAndRenewSeparateOneLifeFromTheNext) {
    Liveness owner;
    auto first = owner.guard();
    owner.end();
    EXPECT_FALSE(owner.alive());
    EXPECT_FALSE(first.alive());
    auto bornDead = owner.guard();
    EXPECT_FALSE(bornDead.alive());

    owner.renew();
    EXPECT_TRUE(owner.alive());
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(bornDead.alive());
    auto second = owner.guard();
    EXPECT_TRUE(second.alive());

    // Renewing a live owner ends its current life too.
    owner.renew();
    EXPECT_FALSE(second.alive());
    EXPECT_TRUE(owner.guard().alive());
}

TEST(Liveness, AGuardedCallbackRunsOnlyInItsOwnersLifeWithItsArguments) {
    auto owner = std::make_optional<Liveness>();
    int runs = 0;
    std::string seen;
    std::function<void(int, std::string&)> cb =
        owner->guarded([&](int n, std::string& text) {
            ++runs;
            seen = text;
            text = "changed " + std::to_string(n);
        });
    std::string arg = "first";
    cb(7, arg);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, "first");
    EXPECT_EQ(arg, "changed 7");

    owner->end();
    cb(8, arg);
    owner->renew();
    cb(9, arg);
    EXPECT_EQ(runs, 1) << "a callback of an ended life ran";

    // A callback whose result nobody reads can guard a function that returns one.
    std::function<void()> later = owner->guarded([&] { return ++runs; });
    later();
    EXPECT_EQ(runs, 2);
    owner.reset();
    later();
    EXPECT_EQ(runs, 2);
}

// The case the token is for: a timer no scope holds, due after its owner is gone.
TEST(Liveness, ATimerDueAfterItsOwnerIsGoneDoesNotReachIt) {
    struct Owner {
        int fired = 0;
        Liveness alive;
    };
    EventLoop loop;
    auto kept = std::make_unique<Owner>();
    {
        auto gone = std::make_unique<Owner>();
        for (Owner* o : {kept.get(), gone.get()})
            loop.after(100, o->alive.guarded([o] { ++o->fired; })).detach();
        loop.advanceTo(50);
    }
    // Were the gone owner's timer to run, it would write into freed memory, which the
    // sanitizer builds report.
    loop.advanceTo(100);
    EXPECT_EQ(kept->fired, 1);
}

}  // namespace
}  // namespace tizzo
