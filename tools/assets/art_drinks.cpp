// The three taps and the two pour sets: a pint of pale beer for taps 1 and 2 and a
// glass of cola with ice for tap 3, each filling over 60 pictures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Paints the beer and cola taps and the pictures of a glass being filled. For the glass, the
// picture number decides everything: drawGlass turns it into a fill height, a swelling head and an
// overflow amount, then paints layers from back to front. A GlassShape supplies the outline, which
// the layers share for filling, clipping and stroking. A picture depends on no earlier one, so the
// entries that addDrinkPictures appends can be painted in any order.
constexpr int kTapW = 110, kTapH = 130;
constexpr int kGlassW = 100, kGlassH = 150;

// Later parts cover earlier ones: the collar comes last to hide the joint between the handle's
// foot and the flange. The 2-unit line width set for the flange also serves the outlines of the
// spout and the handle, until the badge changes it.
void drawTap(cairo_t* cr, int tap) {
    const double cx = kTapW / 2.0;
    // Flange on the wall.
    ellipse(cr, cx, 76, 30, 16);
    // Gradient limits follow the shape's own top and bottom, here 76 minus and plus 16, so the
    // full shading range falls on it. Moving a part means moving these numbers too.
    fillVertical(cr, 60, hex(0xf2f5f7), 92, hex(0x5f6870), true);
    setColor(cr, hex(0x3b434c));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Spout.
    roundedRect(cr, cx - 9, 80, 18, 40, 6);
    fillVertical(cr, 80, hex(0xdfe5ea), 120, hex(0x6f7982), true);
    setColor(cr, hex(0x3b434c));
    cairo_stroke(cr);
    roundedRect(cr, cx - 12, 114, 24, 10, 4);
    fillVertical(cr, 114, hex(0xc8d0d6), 124, hex(0x4f5860));
    // Handle with its coloured badge.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 15, 6);
    cairo_line_to(cr, cx + 15, 6);
    cairo_line_to(cr, cx + 10, 66);
    cairo_line_to(cr, cx - 10, 66);
    cairo_close_path(cr);
    fillVertical(cr, 6, hex(0x3a2a20), 66, hex(0x120c08), true);
    setColor(cr, hex(0x000000));
    cairo_stroke(cr);
    const Rgb badge = tapBadgeColor(tap);
    ellipse(cr, cx, 28, 17, 17);
    fillVertical(cr, 11, shade(badge, 1.3), 45, shade(badge, 0.8), true);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (tap == 3) {
        // A tumbler for the cola tap, a pint mug for the beer taps.
        cairo_rectangle(cr, cx - 6, 20, 12, 16);
    } else {
        cairo_rectangle(cr, cx - 7, 20, 12, 16);
        // The mug's handle starts at cx + 5, exactly where the body ends. Touching without
        // overlap, the two read as one shape.
        cairo_rectangle(cr, cx + 5, 23, 4, 9);
    }
    setColor(cr, {1, 1, 1}, 0.95);
    cairo_fill(cr);
    roundedRect(cr, cx - 8, 64, 16, 12, 3);
    fillVertical(cr, 64, hex(0xe8edf1), 76, hex(0x6a737c));
}

// Heights are canvas y, which grows downwards, so rimY is the smaller one. Half widths are
// measured from the glass's centre line. rimY and bottomY must differ, since halfWidthAt divides
// by their distance.
struct GlassShape {
    double rimY, bottomY, rimHalf, bottomHalf;
};

constexpr GlassShape kPint = {14, 134, 37, 27};
constexpr GlassShape kTumbler = {16, 134, 33, 29};

// Interpolates along the straight side without clamping, so y should lie between rim and bottom.
// For the pint at y 35.6, t is 0.18 and the half width 37 - 10 * 0.18 = 35.2.
double halfWidthAt(const GlassShape& g, double y) {
    const double t = (y - g.rimY) / (g.bottomY - g.rimY);
    return g.rimHalf + (g.bottomHalf - g.rimHalf) * t;
}

// Replaces the current path and leaves the new one for the caller to fill, clip or stroke.
void glassPath(cairo_t* cr, const GlassShape& g, double cx, double grow) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - g.rimHalf - grow, g.rimY - grow);
    cairo_line_to(cr, cx + g.rimHalf + grow, g.rimY - grow);
    cairo_line_to(cr, cx + g.bottomHalf + grow, g.bottomY + grow);
    cairo_line_to(cr, cx - g.bottomHalf - grow, g.bottomY + grow);
    cairo_close_path(cr);
}

// How full the glass looks in picture i (1-60): the fraction of its height reached by
// the drink and its head. Pictures 27-47 are the right ones (frames 81-139): from the
// fill line up to a head just above the rim; after 48 it overflows.
double fillAt(int i) {
    if (i <= 1) return 0.0;
    // Rises by about 0.034 a picture up to 0.78 at picture 24, then at half that pace up to 1 at
    // picture 37. The pieces meet at 24, so the level does not jump.
    if (i <= 24) return 0.78 * (i - 1) / 23.0;
    if (i <= 37) return 0.78 + 0.22 * (i - 24) / 13.0;
    return 1.0;
}

// Fraction of the inner height where the mark is drawn. fillAt gives 0.814 for picture 26 and
// 0.831 for 27, so 27 is the first to pass it; changing this or the curve shifts that picture.
constexpr double kFillLine = 0.82;

// The ice of a glass of cola whose drink reaches `top`: the cubes stay at the top of the
// drink, or on the bottom while it is low.
void drawIce(cairo_t* cr, const GlassShape& g, double cx, double top) {
    for (int k = 0; k < 3; ++k) {
        const double floatY = std::max(top + 4, g.rimY + 4.0) + (k == 1 ? 14 : 2);
        const double restY = g.bottomY - 22 - k * 12;
        // The smaller y is the higher place, so a cube rests until the drink lifts it. In an empty
        // tumbler the cubes sit at y 112, 100 and 88; in a full one they float at 22, 34 and 22.
        const double y = std::min(restY, floatY);
        cairo_save(cr);
        cairo_translate(cr, cx - 14 + k * 14, y);
        cairo_rotate(cr, (k - 1) * 0.35);
        roundedRect(cr, -10, -9, 20, 18, 4);
        setColor(cr, hex(0xeaf8ff), 0.75);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xa8c8d8));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// The fill line, the glass's edges and foot, and its shine.
void drawGlassEdges(cairo_t* cr, const GlassShape& g, double cx) {
    const double inner = g.bottomY - g.rimY;
    const double lineY = g.bottomY - kFillLine * inner;
    const double lh = halfWidthAt(g, lineY);
    // The mark ends 2 units short of the right wall at this height, so it follows the taper of
    // either glass.
    cairo_move_to(cr, cx + lh - 14, lineY);
    cairo_line_to(cr, cx + lh - 2, lineY);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    glassPath(cr, g, cx, 0);
    setColor(cr, hex(0x5a7a8a));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Drawn after the outline so that the foot covers the glass's bottom edge.
    roundedRect(cr, cx - g.bottomHalf - 1, g.bottomY - 2, 2 * g.bottomHalf + 2, 10, 3);
    setColor(cr, hex(0xcfe8f2), 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x5a7a8a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - g.rimHalf + 7, g.rimY + 8);
    cairo_line_to(cr, cx - g.bottomHalf + 6, g.bottomY - 8);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void drawGlass(cairo_t* cr, int i, bool cola) {
    const GlassShape& g = cola ? kTumbler : kPint;
    const double cx = kGlassW / 2.0;
    const double inner = g.bottomY - g.rimY;
    const double fill = fillAt(i);
    // Grows 1.1 units a picture from 38 and reaches its cap of 12 at picture 48; the spill then
    // starts at 49 and reaches 1 at picture 60.
    const double dome = i > 37 ? std::min(12.0, (i - 37) * 1.1) : 0.0;
    const double spill = i > 48 ? (i - 48) / 12.0 : 0.0;
    const Rgb liquidTop = cola ? hex(0x5a2412) : hex(0xf7c83e);
    const Rgb liquidBottom = cola ? hex(0x240b04) : hex(0xe08c16);
    const Rgb foam = cola ? hex(0xcfa58a) : hex(0xfffaf0);
    const double headShare = cola ? 0.05 : 0.15;

    // Puddle under the glass once it overflows.
    if (spill > 0) {
        // At full spill the tumbler's puddle is 47 units to either side and ends at y 149, just
        // inside the 100 by 150 canvas.
        ellipse(cr, cx, g.bottomY + 8, g.bottomHalf + 6 + spill * 12, 4 + spill * 3);
        setColor(cr, cola ? hex(0x3a1508) : hex(0xf0c050), 0.75);
        cairo_fill(cr);
    }
    // Glass back.
    glassPath(cr, g, cx, 0);
    setColor(cr, hex(0xdff2fa), 0.35);
    cairo_fill(cr);

    const double top = g.bottomY - fill * inner;
    if (fill > 0) {
        cairo_save(cr);
        glassPath(cr, g, cx, 0);
        // The clip trims the drink and foam to the slanted walls, which is why plain rectangles as
        // wide as the canvas will do. It must be undone before the edges and the overflow are
        // drawn.
        cairo_clip(cr);
        // While the glass is low the head is 35% of the drink, so foam cannot outgrow it. The pint
        // reaches its full 18-unit head at picture 14.
        const double head = std::min(fill * inner * 0.35, headShare * inner);
        cairo_rectangle(cr, 0, top + head, kGlassW, g.bottomY - top - head + 1);
        fillVertical(cr, top, liquidTop, g.bottomY, liquidBottom);
        // Rising bubbles, moved on with each picture.
        Rng rng(cola ? 29 : 27);
        for (int b = 0; b < 22; ++b) {
            const double bx = cx + rng.uniform(-24, 24);
            const double speed = rng.uniform(2.5, 5.0);
            // The remainder sends a bubble back to the bottom once it has risen the inner height.
            // With start 100, speed 3 and i = 10 in the pint, 130 wraps to 10, so it is drawn at y
            // 124.
            const double by = g.bottomY - std::fmod(rng.uniform(0, inner) + i * speed, inner);
            // Bubbles in the foam are skipped only after their three random numbers are drawn;
            // skipping sooner would shift the numbers of the bubbles that follow.
            if (by < top + head + 2) continue;
            ellipse(cr, bx, by, 1.4, 1.4);
            setColor(cr, {1, 1, 1}, cola ? 0.4 : 0.55);
            cairo_fill(cr);
        }
        // Overlaps the drink by a unit so that no gap shows between the two.
        cairo_rectangle(cr, 0, top - 1, kGlassW, head + 2);
        fillVertical(cr, top, shade(foam, 1.05), top + head + 2, shade(foam, 0.9));
        cairo_restore(cr);
    }
    // Called even when the fill is 0, so the ice already lies in the empty glass.
    if (cola) drawIce(cr, g, cx, top);
    drawGlassEdges(cr, g, cx);

    // A head rising above the rim, then running down the outside.
    if (dome > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - g.rimHalf - 2, g.rimY + 1);
        // The curve's peak is lower than its control points: a dome of 12 rises about 11.5 units
        // above the rim.
        cairo_curve_to(cr, cx - g.rimHalf, g.rimY - dome * 1.3, cx + g.rimHalf, g.rimY - dome * 1.3,
                       cx + g.rimHalf + 2, g.rimY + 1);
        cairo_close_path(cr);
        setColor(cr, foam);
        cairo_fill_preserve(cr);
        setColor(cr, shade(foam, 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (spill > 0) {
        const double sides[] = {-1, 1, -1};
        const double lens[] = {1.0, 0.75, 0.45};
        for (int k = 0; k < 3; ++k) {
            const double s = sides[k];
            // At picture 60 the three runs cover 100%, 75% and 45% of the glass's height.
            const double len = spill * lens[k] * (g.bottomY - g.rimY);
            const double x0 = cx + s * (g.rimHalf - 4 - k * 6);
            cairo_new_path(cr);
            cairo_move_to(cr, x0 - 5, g.rimY);
            cairo_line_to(cr, x0 + 5, g.rimY);
            cairo_line_to(cr, x0 + 4 + s * 4, g.rimY + len);
            // With y growing downwards, 0 to pi is the lower half circle, which gives the run a
            // rounded tip.
            cairo_arc(cr, x0 + s * 4, g.rimY + len, 4, 0, M_PI);
            cairo_close_path(cr);
            setColor(cr, cola ? hex(0x4a1a0a) : foam, 0.95);
            cairo_fill_preserve(cr);
            setColor(cr, cola ? hex(0x240b04) : hex(0xd8c8a0));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void addDrinkPictures(PictureList& out) {
    for (int tap = 1; tap <= 3; ++tap) {
        out.push_back({"image/gioco/gioco_spina" + num4(tap) + ".png", kTapW, kTapH,
                       [tap](cairo_t* cr) { drawTap(cr, tap); }});
    }
    for (int set = 1; set <= 2; ++set) {
        const std::string s = std::to_string(set);
        // Set 2 is the cola, so set 2 with i = 7 gives versa2/gioco_versa2_0007.png. The lambda
        // copies i and set because the loop variables are gone when it runs later.
        for (int i = 1; i <= 60; ++i) {
            out.push_back({"image/gioco/versa" + s + "/gioco_versa" + s + "_" + num4(i) + ".png",
                           kGlassW, kGlassH,
                           [i, set](cairo_t* cr) { drawGlass(cr, i, set == 2); }});
        }
    }
}

}  // namespace tizzo::assets
