/*
 * Holds the full table of what setLivelli unlocks: meats, sides, drinks and the number of
 * customers to reach, for each level and for grill mix. Lists are compared whole, so their order
 * counts as well as their content.
 */
#include "rules/ordini.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

// Both ends are included: da(1, 5) is 1, 2, 3, 4, 5. If b is below a, the result is empty.
std::vector<int> da(int a, int b) {
    std::vector<int> v;
    for (int i = a; i <= b; ++i) v.push_back(i);
    return v;
}

// Takes a by value, so appending never changes the caller's list.
std::vector<int> piu(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SetLivelli, EveryRowOfTheTable) {
    // The sides run 11 to 16 and 22 to 26; the ids between are left out on purpose of the expected
    // list.
    const std::vector<int> tutti = piu(da(11, 16), da(22, 26));
    struct Riga {
        int livello;
        bool grillMix;
        std::vector<int> carni, contorni;
        int obiettivo;
    } righe[] = {
        {1, false, {1, 2}, {11, 12, 22}, 2},
        {2, false, {1, 2, 3}, {11, 12, 22}, 2},
        {3, false, {1, 2, 3}, {11, 12, 13, 22, 23}, 2},
        {4, false, {1, 2, 3, 4}, {11, 12, 13, 14, 22, 23}, 3},
        {5, false, da(1, 5), {11, 12, 13, 14, 22, 23, 24}, 3},
        {6, false, da(1, 6), {11, 12, 13, 14, 15, 22, 23, 24}, 3},
        {7, false, da(1, 7), piu(da(11, 15), da(22, 25)), 4},
        {8, false, da(1, 7), piu(da(11, 16), da(22, 25)), 4},
        {9, false, da(1, 8), tutti, 5},
        {10, false, da(1, 9), tutti, 5},
        // Grill mix wins over any level, known or not.
        {1, true, piu(da(1, 9), {19, 20, 21}), tutti, 1},
        {10, true, piu(da(1, 9), {19, 20, 21}), tutti, 1},
        {0, true, piu(da(1, 9), {19, 20, 21}), tutti, 1},
        // Outside 1–10 a classic game keeps the defaults, with nothing to reach.
        {0, false, {1, 2}, {11, 12, 22}, 0},
        {11, false, {1, 2}, {11, 12, 22}, 0},
        {-3, false, {1, 2}, {11, 12, 22}, 0},
    };
    for (const auto& r : righe) {
        SCOPED_TRACE(testing::Message() << "livello " << r.livello << " grillMix " << r.grillMix);
        const ParametriLivello p = setLivelli(r.livello, r.grillMix);
        EXPECT_EQ(p.carni, r.carni);
        EXPECT_EQ(p.contorni, r.contorni);
        // The drinks have no column because they are the same in every row.
        EXPECT_EQ(p.bibite, (std::vector<int>{27, 28, 29}));
        EXPECT_EQ(p.clientiObiettivo, r.obiettivo);
    }
}

}  // namespace
}  // namespace tizzo
