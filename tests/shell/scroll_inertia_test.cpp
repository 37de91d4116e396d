#include "shell/scroll_inertia.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

// The one coasting rule of the three lists: a finger's movement or a wheel's push, within
// the limit, running down by one unit a frame.
TEST(ScrollInertia, FollowsTheFingerTakesTheWheelAndRunsDownByOneAFrame) {
    struct Case {
        const char* what;
        double follow;      // the finger's last movement (0: none)
        double notches;     // then a wheel turn (0: none)
        double start;       // the velocity then
        double afterThree;  // after three frames of decay
    };
    const Case cases[] = {
        {"a flick", -20, 0, -20, -17},
        {"a flick past the limit", 90, 0, 40, 37},
        {"one notch up", 0, 1, 15, 12},
        {"two notches down", 0, -2, -30, -27},
        {"a notch on a flick adds up", -20, -1, -35, -32},
        {"a notch against a flick takes off", -20, 1, -5, -2},
        {"many notches stop at the limit", 0, 10, 40, 37},
        {"a small push runs out", 0, 0.1, 1.5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollInertia s(40);
        if (c.follow != 0) s.follow(c.follow);
        if (c.notches != 0) s.wheel(c.notches);
        EXPECT_DOUBLE_EQ(s.velocity(), c.start);
        for (int i = 0; i < 3; ++i) s.decay();
        EXPECT_DOUBLE_EQ(s.velocity(), c.afterThree);
    }
    ScrollInertia s(40);
    s.wheel(1);
    s.stop();
    EXPECT_EQ(s.velocity(), 0);
}

}  // namespace
}  // namespace tizzo
