#pragma once

#include <vector>

#include "rules/ordini.h"

namespace tizzo {

// What the player bot does for one order, read off the tickets: which actions, in the order
// it prefers them. When each can happen is the bot's business (autoplay_bot.h).

// One piece for the grill: the cut to pick and the cooking frame to take it off at.
struct MeatStep {
    int cut = 0;
    int degree = 0;
    int aimFrame = 0;

    bool operator==(const MeatStep&) const = default;
};

// One side for one plate; sides 16 and 24 open the topping ring, whose bubbles listed here
// are switched on before the ring is confirmed (an empty list confirms it as it is).
struct SideStep {
    int plate = 0;
    int side = 0;
    bool ring = false;
    std::vector<int> bubbles;

    bool operator==(const SideStep&) const = default;
};

struct OrderPlan {
    // One piece, or the four grill-mix steps, grilled one after the other.
    std::vector<MeatStep> meats;
    // Plate 1 first: the ring confirmed last sets the toppings of the whole order, and only
    // the side of plate 2 carries ordered toppings.
    std::vector<SideStep> sides;
    // Taps 1–3, one per ordered drink.
    std::vector<int> taps;

    bool operator==(const OrderPlan&) const = default;
};

// The middle of the doneness window of a degree (1 rare, 2 medium, 3 well done). An order
// without a degree takes any doneness, so its piece comes off as soon as it is cooked at all.
int aimFrameFor(int degree);

// The glass frame the bot stops a pour at: the middle of the frames that count as right.
inline constexpr int kAimGlassFrame = 110;

OrderPlan planOrder(const Combinazione& c, bool grillMix);

}  // namespace tizzo
