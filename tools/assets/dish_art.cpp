// Buns, toppings, drinks and the grill-mix platter.
#include <cmath>

#include "food_art.h"
#include "food_shapes.h"
#include "rng.h"

namespace tizzo::assets {
namespace {

// y is the flat underside. The control points sit 62 above it, but a curve of this form reaches
// only three quarters of that, so the dome peaks about 46 above y, close to where the gradient
// starts.
void bunTop(cairo_t* cr, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, -80, y);
    cairo_curve_to(cr, -80, y - 62, 80, y - 62, 80, y);
    cairo_close_path(cr);
    fillVertical(cr, y - 50, hex(0xe6a552), y, hex(0xb4692a), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x7a4418));
    cairo_stroke(cr);
    // A generator rebuilt from the same number on each call repeats the same seed pattern, so buns
    // match between pictures.
    Rng rng(77);
    for (int i = 0; i < 16; ++i) {
        const double sx = rng.uniform(-58, 58), sy = y - rng.uniform(10, 38);
        ellipse(cr, sx, sy, 3.2, 1.8);
        setColor(cr, hex(0xfbf0d0));
        cairo_fill(cr);
    }
    ellipse(cr, -28, y - 34, 24, 7);
    setColor(cr, {1, 1, 1}, 0.25);
    cairo_fill(cr);
}

void bunBottom(cairo_t* cr, double y) {
    roundedRect(cr, -76, y, 152, 24, 10);
    fillVertical(cr, y, hex(0xdc9a4c), y + 24, hex(0xa65e24), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x7a4418));
    cairo_stroke(cr);
}

// The lower edge zigzags between 9 below y and 2 above it, in steps of 14.3 from -86 to about 86.
// The upper edge is straight, 8 above y, and drawBun hides it under the bun top.
void lettuce(cairo_t* cr, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, -86, y);
    for (int i = 0; i <= 12; ++i) cairo_line_to(cr, -86 + i * 14.3, y + ((i % 2) ? 9 : -2));
    cairo_line_to(cr, 86, y - 8);
    cairo_line_to(cr, -86, y - 8);
    cairo_close_path(cr);
    setColor(cr, hex(0x5cb83a));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x2e6e1c));
    cairo_stroke(cr);
}

}  // namespace

// Any tap other than 1 or 2 gets the default red, including numbers out of range.
Rgb tapBadgeColor(int tap) {
    switch (tap) {
        case 1:
            return hex(0xf2b705);
        case 2:
            return hex(0x2f9e44);
        default:
            return hex(0xd62828);
    }
}

// Stacks the bun from bottom to top, since later layers must cover the edges of earlier ones. Only
// meatId 5 selects the patty filling; every other value gives breaded chicken.
void drawBun(cairo_t* cr, int meatId) {
    cairo_save(cr);
    bunBottom(cr, 30);
    if (meatId == 5) {
        cairo_save(cr);
        cairo_translate(cr, 0, 20);
        // Squashes the top view of the cut to about a third of its height so that it looks like a
        // patty seen from the side. The move comes before the scale, so the 20 is in unscaled
        // units.
        cairo_scale(cr, 1.15, 0.32);
        drawCut(cr, 5, Doneness::Cooked);
        cairo_restore(cr);
        // Melted cheese slice.
        cairo_new_path(cr);
        // The slice's top edge is straight, and the points at y = 24 and 22 form two drips over
        // the patty.
        cairo_move_to(cr, -78, 2);
        cairo_line_to(cr, 78, 2);
        cairo_line_to(cr, 70, 14);
        cairo_line_to(cr, 40, 10);
        cairo_line_to(cr, 30, 24);
        cairo_line_to(cr, 18, 10);
        cairo_line_to(cr, -40, 12);
        cairo_line_to(cr, -52, 22);
        cairo_line_to(cr, -60, 10);
        cairo_close_path(cr);
        setColor(cr, hex(0xffb52e));
        cairo_fill(cr);
        roundedRect(cr, -60, -10, 120, 12, 5);  // tomato
        setColor(cr, hex(0xe03a2a));
        cairo_fill(cr);
        lettuce(cr, -8);
    } else {
        // Ends at y = 30, exactly where the lower bun begins.
        roundedRect(cr, -80, 2, 160, 28, 12);  // breaded chicken
        fillVertical(cr, 2, hex(0xeab45a), 30, hex(0xb8762c), true);
        setColor(cr, hex(0x7a4a18));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Rng rng(1818);
        for (int i = 0; i < 40; ++i) {
            ellipse(cr, rng.uniform(-74, 74), rng.uniform(6, 26), 2, 1.5);
            setColor(cr, hex(0xfbe0a0), 0.8);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        cairo_move_to(cr, -70, 0);
        // Eleven points alternate between 0 and 8 to give the sauce a wavy lower edge. The lettuce
        // drawn afterwards overlaps its straight top.
        for (int i = 0; i <= 10; ++i) cairo_line_to(cr, -70 + i * 14, (i % 2) ? 8 : 0);
        cairo_line_to(cr, 70, -4);
        cairo_line_to(cr, -70, -4);
        cairo_close_path(cr);
        setColor(cr, hex(0xfffbe8));  // mayonnaise
        cairo_fill(cr);
        lettuce(cr, -8);
    }
    // Goes last because its flat base at -10 covers the upper edge of the lettuce, which reaches
    // up to -16.
    bunTop(cr, -10);
    cairo_restore(cr);
}

void drawTopping(cairo_t* cr, int topping) {
    cairo_save(cr);
    // Deriving the seed from the topping repeats the same scatter in the dish and in its icon.
    // Cases 2 and 4 draw from it; the others use fixed positions.
    Rng rng(4000 + topping);
    switch (topping) {
        case 1:  // melted cheddar running over the split
            cairo_new_path(cr);
            cairo_move_to(cr, -46, -12);
            cairo_curve_to(cr, -30, -30, 30, -30, 46, -12);
            // Walks back from 46 to -46 in steps of 11.5. Odd points hang 10 lower, at y = 2, and
            // the middle one gets 8 extra to reach 0, which gives a broad run of cheese in the
            // centre.
            for (int i = 0; i <= 8; ++i)
                cairo_line_to(cr, 46 - i * 11.5, -8 + ((i % 2) ? 10 : 0) + (i == 4 ? 8 : 0));
            cairo_close_path(cr);
            setColor(cr, hex(0xffa41a));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xb86a08));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case 2:  // bacon bits
            for (int i = 0; i < 12; ++i) {
                const double x = rng.uniform(-40, 40), y = rng.uniform(-22, 2);
                roundedRect(cr, x - 5, y - 3, 10, 7, 2);
                setColor(cr, i % 2 ? hex(0xa8341e) : hex(0xc8503a));
                cairo_fill_preserve(cr);
                setColor(cr, hex(0x5a1a0a));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
            break;
        case 3:  // sour cream dollop
            for (int i = 0; i < 3; ++i) {
                // Each layer sits 7 higher and is 5 narrower in radius, 20, 15 and then 10, so
                // painting from the bottom up builds a small peak.
                ellipse(cr, 0, -14 - i * 7, 20 - i * 5, 8);
                setColor(cr, hex(0xffffff));
                cairo_fill_preserve(cr);
                setColor(cr, hex(0xc8c8c0));
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
            break;
        case 4:  // chives
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width(cr, 3);
            for (int i = 0; i < 16; ++i) {
                const double x = rng.uniform(-42, 42), y = rng.uniform(-24, 4);
                const double a = rng.uniform(0, M_PI);
                cairo_move_to(cr, x, y);
                // The vertical reach is 4 against 7 across, which flattens the pieces as if they
                // lay on a surface seen at an angle. All of them join one path and share the
                // single stroke after the loop.
                cairo_line_to(cr, x + 7 * std::cos(a), y + 4 * std::sin(a));
            }
            setColor(cr, hex(0x2e9a2a));
            cairo_stroke(cr);
            break;
        case 5:  // berry sauce and berries on the cheesecake top
            cairo_new_path(cr);
            cairo_move_to(cr, -76, -4);
            // The slanted upper edge and the berry positions below are laid out for the cheesecake
            // slice, so they must change together with it.
            cairo_line_to(cr, 52, -42);
            cairo_curve_to(cr, 72, -32, 80, -16, 78, -2);
            for (int i = 0; i <= 10; ++i)
                cairo_line_to(cr, 78 - i * 15.4, ((i % 2) ? 14 : 2) + (i == 3 ? 10 : 0));
            cairo_close_path(cr);
            setColor(cr, hex(0xa0102a));
            cairo_fill(cr);
            for (int i = 0; i < 6; ++i) {
                // The i * 2 term raises the berries along the slope, and i % 3 staggers them:
                // berry 4 lands at x = 34, y = -14 - 7 - 8 = -29.
                const double x = -30 + i * 16, y = -14 - (i % 3) * 7 - i * 2;
                ellipse(cr, x, y, 7, 7);
                setColor(cr, i % 2 ? hex(0x3a2a8a) : hex(0xd81e3c));
                cairo_fill(cr);
                ellipse(cr, x - 2, y - 2, 2, 2);
                setColor(cr, {1, 1, 1}, 0.5);
                cairo_fill(cr);
            }
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

void drawToppingIcon(cairo_t* cr, int topping) {
    cairo_save(cr);
    if (topping == 5) {
        cairo_scale(cr, 0.55, 0.55);
        // Applied after the scale, so the shift is 20 * 0.55 = 11 units in the caller's space.
        cairo_translate(cr, 0, 20);
        // Side 24 is drawn first because topping 5 is shaped to lie on it; the other toppings get
        // a plain oval base instead.
        drawSide(cr, 24);
        drawTopping(cr, 5);
    } else {
        cairo_scale(cr, 0.62, 0.62);
        cairo_translate(cr, 0, 10);
        ellipse(cr, 0, -8, 50, 20);
        setColor(cr, hex(0xfff4d6));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xc8a868));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Multiplies with the scale already in force, so the topping is drawn at 0.62 * 1.3, about
        // 0.81 of its normal size, while the base stays at 0.62.
        cairo_scale(cr, 1.3, 1.3);
        cairo_translate(cr, 0, 8);
        drawTopping(cr, topping);
    }
    cairo_restore(cr);
}

void drawDrinkIcon(cairo_t* cr, int drink, bool badge) {
    cairo_save(cr);
    const bool cola = drink == 29;
    // Glass body.
    cairo_new_path(cr);
    if (cola) {
        cairo_move_to(cr, -24, -34);
        cairo_line_to(cr, 24, -34);
        cairo_line_to(cr, 20, 40);
        cairo_line_to(cr, -20, 40);
    } else {
        cairo_move_to(cr, -26, -34);
        cairo_line_to(cr, 26, -34);
        cairo_line_to(cr, 20, 40);
        cairo_line_to(cr, -20, 40);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    // Keeps the drink, the band at the top and the ice within the slanted sides. Preserving the
    // path lets the next fill reuse it.
    cairo_clip_preserve(cr);
    fillVertical(cr, -24, cola ? hex(0x5a2614) : hex(0xf6c23a), 40,
                 cola ? hex(0x2a0e06) : hex(0xe0901a), true);
    cairo_new_path(cr);
    // Starts above the rim at -34, so the clip leaves only the 8 units down to -26 visible.
    cairo_rectangle(cr, -30, -40, 60, 14);
    setColor(cr, cola ? hex(0xc89a80) : hex(0xfff8ec));
    cairo_fill(cr);
    if (cola) {
        roundedRect(cr, -14, -18, 14, 14, 3);
        roundedRect(cr, 2, -8, 14, 14, 3);
        setColor(cr, {1, 1, 1}, 0.45);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    setColor(cr, hex(0x3a3a3a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (cola) {
        cairo_move_to(cr, 8, -34);
        cairo_line_to(cr, 16, -50);
        setColor(cr, hex(0xe03030));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        // Foam overflowing the rim.
        for (int i = 0; i < 4; ++i) {
            // Centres are 12 apart and each bubble is 18 wide, so they merge into one strip when
            // filled together.
            ellipse(cr, -18 + i * 12, -36, 9, 7);
        }
        setColor(cr, hex(0xfff8ec));
        cairo_fill(cr);
    }
    if (!badge) {
        // This early exit needs its own restore to balance the save at the top of the function.
        cairo_restore(cr);
        return;
    }
    // Tap badge.
    ellipse(cr, 0, 12, 11, 11);
    // Drinks 27 and 28 map to taps 1 and 2; any other drink gets the default colour.
    setColor(cr, tapBadgeColor(drink - 26));
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawGrillMixDish(cairo_t* cr) {
    cairo_save(cr);
    roundedRect(cr, -100, -60, 200, 120, 22);
    fillVertical(cr, -60, hex(0xc8925a), 60, hex(0x8e5a2e), true);
    setColor(cr, hex(0x5a3414));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const int cuts[] = {19, 20, 21, 3};
    // Entries pair with cuts by index, one for each quarter of the board, so both arrays must keep
    // the same length as the loop.
    const double pos[][2] = {{-46, -26}, {46, -26}, {-46, 26}, {46, 26}};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, pos[i][0], pos[i][1]);
        // Each quarter is 100 by 60. At 0.42 the bacon strips, 192 wide at full size, take about
        // 81 units and fit. Restoring after each cut keeps the shifts and scales from adding up.
        cairo_scale(cr, 0.42, 0.42);
        drawCut(cr, cuts[i], Doneness::Cooked);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace tizzo::assets
