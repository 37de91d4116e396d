/*
 * Turns an order's combination into lists of grill, plate and tap steps, working from its
 * arguments alone. planOrder takes aim frames from aimFrameFor and builds sides through sideFor,
 * which settles whether a ring opens and which bubbles to light. A zero cut or side adds no step.
 */
#include "bot/autoplay_plan.h"

#include <algorithm>

#include "rules/catalogo.h"

namespace tizzo {

namespace {

SideStep sideFor(int plate, int side, const Combinazione& c) {
    SideStep s{plate, side, side == kContornoAggiunte || side == kContornoAggiunta, {}};
    if (!s.ring) return s;
    for (int topping : c.aggiunte) {
        if (topping < 1 || topping > 4) continue;
        // Side 24's ring shows only the bubble of its own topping.
        if (side == kContornoAggiunta && topping != kAggiuntaDolce) continue;
        // Toppings keep their order and repeats are dropped: 3, 1, 3 gives bubbles 3, 1.
        if (std::find(s.bubbles.begin(), s.bubbles.end(), topping) == s.bubbles.end())
            s.bubbles.push_back(topping);
    }
    return s;
}

}  // namespace

int aimFrameFor(int degree) {
    switch (degree) {
        case 1:
            return 150;
        case 2:
            return 300;
        case 3:
            return 450;
        default:
            return 100;
    }
}

OrderPlan planOrder(const Combinazione& c, bool grillMix) {
    OrderPlan p;
    if (grillMix) {
        for (std::size_t k = 0; k < 4; ++k)
            p.meats.push_back({c.tagliMix[k], c.cottureMix[k], aimFrameFor(c.cottureMix[k])});
    } else if (c.carne != 0) {
        p.meats.push_back({c.carne, c.cottura, aimFrameFor(c.cottura)});
    }
    if (c.contorno1 != 0) p.sides.push_back(sideFor(1, c.contorno1, c));
    if (c.contorno2 != 0) p.sides.push_back(sideFor(2, c.contorno2, c));
    // Drink 28 gives tap 2; values outside 27 to 29 are skipped, and a repeated drink gets its own
    // pour.
    for (int drink : c.bibite)
        if (drink >= 27 && drink <= 29) p.taps.push_back(drink - 26);
    return p;
}

}  // namespace tizzo
