#include "core/due_copie.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace tizzo::server {
namespace {

// Readers never see a change half made nor go back in time, however the writer's changes
// and their reads interleave (the suite also runs this under ThreadSanitizer).
TEST(DueCopie, ReadersSeeEveryChangeWholeAndInOrder) {
    struct Coppia {
        long a = 0, b = 0;
    };
    DueCopie<Coppia> v;
    constexpr long kCambi = 20'000;
    std::atomic<bool> fine{false};
    std::atomic<long> errori{0};
    std::vector<std::thread> lettori;
    for (int i = 0; i < 4; ++i)
        lettori.emplace_back([&] {
            long ultimo = 0;
            while (!fine.load()) {
                const Coppia c = v.leggi([](const Coppia& x) { return x; });
                if (c.a != c.b || c.a < ultimo) ++errori;
                ultimo = c.a;
            }
        });
    for (long i = 0; i < kCambi; ++i) {
        const long prima = v.scrivi([](Coppia& x) {
            const long p = x.a;
            ++x.a;
            ++x.b;
            return p;
        });
        EXPECT_EQ(prima, i);
    }
    fine = true;
    for (auto& t : lettori) t.join();
    EXPECT_EQ(errori.load(), 0);
    EXPECT_EQ(v.leggi([](const Coppia& x) { return x.a; }), kCambi);
}

}  // namespace
}  // namespace tizzo::server
