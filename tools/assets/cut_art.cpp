// The twelve grill cuts, each in three degrees of doneness on one outline.
#include <cmath>

#include "food_art.h"
#include "food_shapes.h"

namespace tizzo::assets {
namespace {

// The outline is kept as a callable because it is needed twice: meatSurface draws the body from
// it, and the fat rim below uses it again as a clip. The other cuts with added detail follow the
// same pattern, so a change to the outline carries over to both uses.
void drawBistecca(cairo_t* cr, Doneness d) {
    const PathFn p = [](cairo_t* c) { blobPath(c, 0, 0, 92, 60, 11, 0.12); };
    meatSurface(cr, p, Tissue::Beef, d, 101, 180, true, false);
    // Fat rim along the upper edge, inside the same outline.
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The ellipse is centred 18 below the origin, so its top edge is at -58 and its bottom at 94.
    // The clip removes whatever part of the stroke falls outside the meat, which leaves a rim at
    // the top.
    ellipse(cr, 0, 18, 100, 76);
    cairo_set_line_width(cr, 14);
    setColor(cr, tone(Tissue::Beef, d).fat, d == Doneness::Burnt ? 0.5 : 0.85);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Serves two cuts: drawCut passes false for id 2 and true for id 5. The flag switches both the
// tissue and the outline numbers, and the lambda captures it by value.
void drawPatty(cairo_t* cr, Doneness d, bool pork) {
    const PathFn p = [pork](cairo_t* c) {
        blobPath(c, 0, 0, pork ? 74 : 66, pork ? 58 : 60, pork ? 55 : 22, 0.05, 12);
    };
    meatSurface(cr, p, pork ? Tissue::Pork : Tissue::Beef, d, pork ? 505 : 202, 130, false, true);
}

void drawSalsiccia(cairo_t* cr, Doneness d) {
    // Both sausages form one path, so a single meatSurface call handles the pair.
    const PathFn p = [](cairo_t* c) {
        capsule(c, 0, -27, 176, 46, -4);
        capsule(c, 0, 27, 176, 46, 3);
    };
    meatSurface(cr, p, Tissue::Pork, d, 303, 180, false, true);
    // Casing shine.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    setColor(cr, {1, 1, 1}, d == Doneness::Burnt ? 0.08 : 0.3);
    // The upper highlight climbs 7 units and the lower one drops 5 over the same length. They are
    // placed by hand, so moving a capsule means moving its line too.
    cairo_move_to(cr, -60, -39);
    cairo_line_to(cr, 55, -46);
    cairo_move_to(cr, -60, 16);
    cairo_line_to(cr, 55, 21);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCostata(cairo_t* cr, Doneness d) {
    // Drawn before the meat so that the meat covers the end lying beneath it.
    boneShape(cr, -30, 48, -100, 40, 20, d);
    const PathFn p = [](cairo_t* c) { blobPath(c, 12, -6, 86, 58, 44, 0.1); };
    meatSurface(cr, p, Tissue::Beef, d, 404, 170, true, false);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // This ellipse spans x from -20 to 100 and y from -46 to 34, so it reads as a seam inside the
    // meat rather than a rim. The clip cuts it off at the right edge.
    ellipse(cr, 40, -6, 60, 40);
    cairo_set_line_width(cr, 9);
    setColor(cr, tone(Tissue::Beef, d).fat, d == Doneness::Burnt ? 0.35 : 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawCostine(cairo_t* cr, Doneness d) {
    // Passes start positions at x = -72, -36, 0, 36 and 72. The rack painted next ends at y = 42,
    // so anything above that line is covered and only the lower ends show.
    for (int i = 0; i < 5; ++i) boneShape(cr, -72 + i * 36, 20, -72 + i * 36 + 4, 66, 14, d);
    const PathFn p = [](cairo_t* c) { roundedRect(c, -98, -52, 196, 94, 26); };
    meatSurface(cr, p, Tissue::Glazed, d, 606, 190, false, false);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 4; ++i) {
        // The grooves fall at x = -54, -18, 18 and 54, halfway between the bone positions.
        // Changing the spacing of one loop requires the same change in the other.
        cairo_move_to(cr, -54 + i * 36, -50);
        cairo_line_to(cr, -54 + i * 36, 42);
    }
    cairo_set_line_width(cr, 3);
    setColor(cr, tone(Tissue::Glazed, d).dark, 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawPolloFillet(cairo_t* cr, Doneness d) {
    const PathFn p = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -96, 10);
        cairo_curve_to(c, -90, -40, -20, -60, 30, -52);
        cairo_curve_to(c, 80, -44, 100, -10, 92, 18);
        cairo_curve_to(c, 84, 50, 30, 60, -10, 52);
        // The last curve ends on the starting point, so closing the path adds no visible edge.
        cairo_curve_to(c, -50, 46, -100, 40, -96, 10);
        cairo_close_path(c);
    };
    meatSurface(cr, p, Tissue::Chicken, d, 707, 190, true, false);
}

void drawFiletto(cairo_t* cr, Doneness d) {
    const PathFn p = [](cairo_t* c) { blobPath(c, 0, 0, 62, 56, 88, 0.04, 12); };
    meatSurface(cr, p, Tissue::Beef, d, 808, 120, true, false);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    const Rgb string = d == Doneness::Raw      ? hex(0xf6f1e6)
                       : d == Doneness::Cooked ? hex(0xc9a56c)
                                               : hex(0x3c2e24);
    cairo_set_line_width(cr, 4);
    setColor(cr, string);
    // Both strings run from -70 to 70 so that they reach past the sides, and the clip ends them
    // exactly at the outline. Their curves bend the same way, which suggests a tie around a round
    // piece.
    cairo_move_to(cr, -70, -14);
    cairo_curve_to(cr, -20, -22, 20, -22, 70, -14);
    cairo_move_to(cr, -70, 18);
    cairo_curve_to(cr, -20, 10, 20, 10, 70, 18);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawFiorentina(cairo_t* cr, Doneness d) {
    const PathFn p = [](cairo_t* c) { blobPath(c, 0, 0, 102, 70, 99, 0.09, 11); };
    meatSurface(cr, p, Tissue::Beef, d, 909, 200, true, false);
    cairo_save(cr);
    p(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The centre is offset right and down, which brings the ring inside the outline mainly at the
    // upper left, while the clip hides much of the opposite side.
    ellipse(cr, 10, 10, 112, 84);
    cairo_set_line_width(cr, 14);
    setColor(cr, tone(Tissue::Beef, d).fat, d == Doneness::Burnt ? 0.45 : 0.85);
    cairo_stroke(cr);
    // The T of the bone.
    const PathFn t = [](cairo_t* c) {
        // The stem and the crossbar overlap, and both run clockwise on screen. With the winding
        // rule set in drawCut they fill as one solid shape; an even-odd rule would leave a hole
        // where they cross.
        roundedRect(c, -22, -60, 14, 124, 6);
        cairo_new_sub_path(c);
        cairo_move_to(c, -60, -62);
        cairo_curve_to(c, -30, -50, 0, -50, 36, -64);
        cairo_line_to(c, 36, -48);
        cairo_curve_to(c, 0, -36, -30, -36, -60, -46);
        cairo_close_path(c);
    };
    t(cr);
    setColor(cr, boneColor(d));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, outlineColor(d), 0.7);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawSpiedino(cairo_t* cr, Doneness d) {
    cairo_save(cr);
    // A negative angle lifts the right end. Everything up to the restore is laid out along a level
    // stick and tilted together.
    cairo_rotate(cr, -18 * M_PI / 180);
    plainSurface(
        cr, [](cairo_t* c) { roundedRect(c, -108, -4, 216, 8, 4); }, woodColor(d), d);
    const Rgb pepper = d == Doneness::Raw      ? hex(0x43a84e)
                       : d == Doneness::Cooked ? hex(0x3a7f2c)
                                               : hex(0x1d2a18);
    const Rgb redPepper = d == Doneness::Raw      ? hex(0xe0402c)
                          : d == Doneness::Cooked ? hex(0xb8361e)
                                                  : hex(0x2e1812);
    for (int i = 0; i < 5; ++i) {
        const double x = -76 + i * 38;
        // Pieces sit 38 apart, from -76 to 76. Even ones are meat 38 wide and odd ones vegetables
        // 18 wide, so the first cube ends at -57, the pepper starts at -47, and 10 units of stick
        // show between them.
        if (i % 2 == 0) {
            const PathFn p = [x](cairo_t* c) { roundedRect(c, x - 19, -20, 38, 40, 9); };
            meatSurface(cr, p, Tissue::Beef, d, 1900 + i, 60, false, false);
        } else {
            const Rgb col = (i == 1) ? pepper : redPepper;
            const PathFn p = [x](cairo_t* c) { roundedRect(c, x - 9, -24, 18, 48, 6); };
            plainSurface(cr, p, col, d);
        }
    }
    cairo_restore(cr);
}

void drawPancetta(cairo_t* cr, Doneness d) {
    for (int s = 0; s < 3; ++s) {
        const double y = -40 + s * 40;
        const PathFn p = [y](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -96, y - 14);
            // Eight steps of 24 run along the top edge from -96 to 96, and the second loop returns
            // along the bottom. The phase shift of 0.5 there makes the strip's thickness vary
            // slightly. Sines rather than random numbers keep the outline identical each time p is
            // called, as the clip needs.
            for (int i = 1; i <= 8; ++i)
                cairo_line_to(c, -96 + i * 24, y - 14 + std::sin(i * 1.3) * 5);
            cairo_line_to(c, 96, y + 14);
            for (int i = 7; i >= 0; --i)
                cairo_line_to(c, -96 + i * 24, y + 14 + std::sin(i * 1.3 + 0.5) * 5);
            cairo_close_path(c);
        };
        meatSurface(cr, p, Tissue::Bacon, d, 2000 + s, 190, false, false);
        // Saved per strip, because a clip left in place would hide the strips that follow.
        cairo_save(cr);
        p(cr);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, -100, y - 2);
        // Nine steps carry the fat band to x = 116, beyond the strip's end at 96, so the clip
        // trims it flush.
        for (int i = 1; i <= 9; ++i)
            cairo_line_to(cr, -100 + i * 24, y - 2 + std::sin(i * 1.1) * 3);
        cairo_set_line_width(cr, 7);
        setColor(cr, tone(Tissue::Bacon, d).fat, d == Doneness::Burnt ? 0.3 : 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void drawCoscette(cairo_t* cr, Doneness d) {
    for (int s = 0; s < 2; ++s) {
        cairo_save(cr);
        // Each leg is drawn around its own origin, then moved and tilted. Opposite angles make the
        // pair spread apart at one end.
        cairo_translate(cr, 0, s == 0 ? -30 : 32);
        cairo_rotate(cr, (s == 0 ? -8 : 8) * M_PI / 180);
        boneShape(cr, 20, 0, 92, 0, 13, d);
        const PathFn p = [](cairo_t* c) {
            cairo_new_sub_path(c);
            // The outline starts and ends at x = 34, 7 above and 7 below the axis, so closing it
            // gives a short straight edge where the bone comes out.
            cairo_move_to(c, 34, -7);
            cairo_curve_to(c, 10, -36, -80, -42, -88, 0);
            cairo_curve_to(c, -80, 42, 10, 36, 34, 7);
            cairo_close_path(c);
        };
        meatSurface(cr, p, Tissue::Chicken, d, 2100 + s, 120, false, false);
        cairo_restore(cr);
    }
}

// Sesame bun top and bottom around a filling.

}  // namespace

// Draws a cut around the origin; callers set its place and size through the matrix. An id without
// a case draws nothing and raises no error. The outer save and restore also keep the fill rule
// from leaking to the caller.
void drawCut(cairo_t* cr, int id, Doneness d) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    switch (id) {
        case 1:
            drawBistecca(cr, d);
            break;
        case 2:
            drawPatty(cr, d, false);
            break;
        case 3:
            drawSalsiccia(cr, d);
            break;
        case 4:
            drawCostata(cr, d);
            break;
        case 5:
            drawPatty(cr, d, true);
            break;
        case 6:
            drawCostine(cr, d);
            break;
        case 7:
            drawPolloFillet(cr, d);
            break;
        case 8:
            drawFiletto(cr, d);
            break;
        case 9:
            drawFiorentina(cr, d);
            break;
        case 19:
            drawSpiedino(cr, d);
            break;
        case 20:
            drawPancetta(cr, d);
            break;
        case 21:
            drawCoscette(cr, d);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace tizzo::assets
