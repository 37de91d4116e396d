// Side dishes 11-16 and desserts 22-26.
#include <cmath>

#include "food_art.h"
#include "food_shapes.h"
#include "rng.h"

namespace tizzo::assets {
namespace {

// Draws the body first and the rim ellipse over its straight top edge, so the bowl seems open. The
// body's control points lie at y + h, but a cubic curve reaches only three quarters of the way:
// the salad's y = -4 and h = 52 put the bottom at 35, not 48.
void sideBowl(cairo_t* cr, Rgb color, double w, double h, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, -w / 2, y);
    cairo_curve_to(cr, -w / 2, y + h, w / 2, y + h, w / 2, y);
    cairo_close_path(cr);
    fillVertical(cr, y, color, y + h, shade(color, 0.75), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, shade(color, 0.5));
    cairo_stroke(cr);
    ellipse(cr, 0, y, w / 2, 10);
    setColor(cr, shade(color, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, shade(color, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Draws a ball whose top is one curve, peaking about 0.825 r above y, and whose lower edge is
// ragged.
void scoop(cairo_t* cr, double x, double y, double r, Rgb c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - r, y + r * 0.3);
    cairo_curve_to(cr, x - r * 1.1, y - r * 1.2, x + r * 1.1, y - r * 1.2, x + r, y + r * 0.3);
    // Walks the lower edge from right to left in steps of r / 3, with every other point 6 units
    // lower. For r = 30 the points lie at x + 20, +10, 0, -10, -20 and -30, so the last one meets
    // the start of the path. The 6 does not scale with r.
    for (int i = 0; i < 6; ++i)
        cairo_line_to(cr, x + r - (i + 1) * r / 3, y + r * 0.3 + ((i % 2) ? 0 : 6));
    cairo_close_path(cr);
    fillVertical(cr, y - r, shade(c, 1.2), y + r * 0.4, shade(c, 0.85), true);
    cairo_set_line_width(cr, 2);
    setColor(cr, shade(c, 0.55));
    cairo_stroke(cr);
    ellipse(cr, x - r * 0.3, y - r * 0.45, r * 0.3, r * 0.14);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

// Draws the fries first and the boat over them. Each fry is 60 long and its top lies between -58
// and -38, so before the tilt its lower end falls between 2 and 22, behind the boat that starts at
// -6.
void drawFries(cairo_t* cr) {
    // The fixed seed gives the same fries on each run. Each fry takes three numbers in a set order
    // (shift, top, tilt), so an added or moved call changes all the fries after it.
    Rng rng(1101);
    for (int i = 0; i < 14; ++i) {
        const double x = -52 + i * 8 + rng.uniform(-3, 3);
        const double top = -52 + rng.uniform(-6, 14);
        cairo_save(cr);
        cairo_translate(cr, x, 0);
        cairo_rotate(cr, rng.uniform(-0.25, 0.25));
        roundedRect(cr, -5, top, 11, 60, 2);
        fillVertical(cr, top, hex(0xffd766), top + 60, hex(0xe8a93a), true);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0xa0661a));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Red-and-white paper boat.
    cairo_new_path(cr);
    cairo_move_to(cr, -76, -6);
    cairo_line_to(cr, 76, -6);
    cairo_line_to(cr, 60, 48);
    cairo_line_to(cr, -60, 48);
    cairo_close_path(cr);
    fillVertical(cr, -6, hex(0xe23a2e), 48, hex(0xa81e18), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x6e1010));
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke above used up the path, so the boat's shape is built again, this time as a clip
    // for the stripes.
    cairo_move_to(cr, -76, -6);
    cairo_line_to(cr, 76, -6);
    cairo_line_to(cr, 60, 48);
    cairo_line_to(cr, -60, 48);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Nine stripes, 9 wide and 20 apart, run from x = -85 to 84 and from y = -10 to 60. That is
    // more than the boat covers on each side, so the clip alone gives them their slanted ends.
    for (int i = -4; i <= 4; ++i) {
        cairo_rectangle(cr, i * 20 - 5, -10, 9, 70);
    }
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Paints from back to front: leaves, tomatoes, carrot sticks, then the bowl, which hides the lower
// parts of what lies in it. Moving the bowl call up would leave the food floating in front of it.
void drawSalad(cairo_t* cr) {
    Rng rng(1202);
    for (int i = 0; i < 11; ++i) {
        const double x = rng.uniform(-58, 58), y = rng.uniform(-38, -8);
        blobPath(cr, x, y, rng.uniform(16, 26), rng.uniform(10, 16), 1300 + i, 0.3, 7);
        // Indices 0, 3, 6 and 9 get the lighter green, so four of the eleven leaves stand out.
        setColor(cr, i % 3 ? hex(0x5fba3c) : hex(0x8bd35a));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x2e6e1c));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) {
        const double x = -36 + i * 34, y = -26 + (i % 2) * 10;
        ellipse(cr, x, y, 13, 11);
        setColor(cr, hex(0xe8382a));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x8a1a12));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        ellipse(cr, x, y, 7, 6);
        setColor(cr, hex(0xff8a6a));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The five sticks are separate segments of one path, so a single stroke after the loop draws
    // them all in one colour.
    for (int i = 0; i < 5; ++i) {
        const double x = rng.uniform(-50, 50), y = rng.uniform(-34, -14);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 16, y + rng.uniform(-6, 6));
    }
    setColor(cr, hex(0xf08a24));
    cairo_stroke(cr);
    sideBowl(cr, hex(0xf4f4f0), 150, 52, -4);
}

void drawGrilledVeg(cairo_t* cr) {
    // Zucchini rounds, pepper strips and aubergine slices with grill marks.
    for (int i = 0; i < 3; ++i) {
        const double x = -50 + i * 28, y = -6 + (i % 2) * 16;
        ellipse(cr, x, y, 26, 24);
        setColor(cr, hex(0x3f8a2c));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x1e4a14));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        ellipse(cr, x, y, 21, 19);
        setColor(cr, hex(0xe6e2a0));
        cairo_fill(cr);
    }
    // The strips differ in place, angle and colour: the first is red at (36, -6) and turned by
    // -0.5 radians, the second yellow at (54, 8) and turned by -0.2. Saving and restoring for each
    // strip keeps the second from building on the first one's rotation.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 36 + i * 18, -6 + i * 14);
        cairo_rotate(cr, -0.5 + i * 0.3);
        roundedRect(cr, -34, -10, 68, 20, 9);
        setColor(cr, i ? hex(0xf0b42a) : hex(0xd8321e));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x6e1a0c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The clip bounds the grill marks to a 170 by 80 box. Marks are 18 apart and shift 40 sideways
    // from top to bottom, so the one for k = 5 runs from x = 70 to 110 and is cut at 85.
    cairo_save(cr);
    cairo_rectangle(cr, -85, -40, 170, 80);
    cairo_clip(cr);
    cairo_set_line_width(cr, 4);
    for (int k = -6; k <= 6; ++k) {
        cairo_move_to(cr, k * 18 - 20, -40);
        cairo_line_to(cr, k * 18 + 20, 40);
    }
    setColor(cr, hex(0x2a1a0e), 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Rings go from lower left to upper right, at (-42, 18), (-14, 12), (14, -10) and (42, -16).
// Centres are 28 apart while a ring reaches 36 to each side, so each one overlaps the ring before
// it.
void drawOnionRings(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        const double x = -42 + i * 28, y = 18 - i * 14 + (i % 2) * 8;
        // With both ellipses in one path, the even-odd rule leaves the inner one unpainted, and
        // whatever lies behind shows through the hole. The rule stays in the context, so it is set
        // back before the crumbs are filled.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ellipse(cr, x, y, 36, 26);
        ellipse(cr, x, y, 20, 13);
        fillVertical(cr, y - 26, hex(0xf2c25a), y + 26, hex(0xc07a26), true);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0x7a4414));
        cairo_stroke(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        // Each ring seeds its own generator, so changing the number of crumbs on one ring leaves
        // the others as they were.
        Rng rng(1400 + i);
        for (int k = 0; k < 14; ++k) {
            const double a = rng.uniform(0, 2 * M_PI);
            // The radii 28 and 19 lie about midway between the hole (20 by 13) and the outer edge
            // (36 by 26), which keeps the crumbs on the batter.
            ellipse(cr, x + 28 * std::cos(a), y + 19 * std::sin(a), 2, 1.5);
            setColor(cr, hex(0xfff0b0), 0.8);
            cairo_fill(cr);
        }
    }
}

// The whole cob is drawn level and tilted by one rotation of about 7 degrees, right end up. The
// husk comes first, because its open end at x = 60 has to vanish under the cob, which reaches 66.
void drawCorn(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, -0.12);
    // Husk leaves behind.
    cairo_move_to(cr, 60, 0);
    cairo_curve_to(cr, 80, -30, 96, -34, 90, -6);
    cairo_curve_to(cr, 96, 20, 80, 30, 60, 6);
    setColor(cr, hex(0x9cc45a));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x4e6e24));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A radius of 30 on a height of 60 makes both ends full half circles. The same shape is
    // repeated below as the clip, so the two calls must stay equal.
    roundedRect(cr, -84, -30, 150, 60, 30);
    fillVertical(cr, -30, hex(0xffd84a), 30, hex(0xe0a020), true);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0x8a5a10));
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, -84, -30, 150, 60, 30);
    cairo_clip(cr);
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 5; ++r) {
            // Odd rows shift by 6, about half the 12.5 spacing, so the kernels interlock. The last
            // kernel of an odd row is centred at 67.5, past the cob's end at 66, and is trimmed by
            // the clip.
            ellipse(cr, -76 + c * 12.5 + (r % 2) * 6, -22 + r * 11, 5, 4.5);
            setColor(cr, hex(0xfff08a), 0.55);
            cairo_fill(cr);
        }
    cairo_set_line_width(cr, 5);
    for (int k = -3; k <= 3; ++k) {
        cairo_move_to(cr, k * 30 - 12, -32);
        cairo_line_to(cr, k * 30 + 12, 32);
    }
    setColor(cr, hex(0x5a3010), 0.45);
    cairo_stroke(cr);
    // Drops the clip but keeps the tilt: the butter starts at y = -40, 10 above the cob, and would
    // lose its top if the clip were still active.
    cairo_restore(cr);
    roundedRect(cr, -20, -40, 30, 18, 4);  // butter pat
    setColor(cr, hex(0xfff2a0));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xc0a040));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Layers potato, fluffy split and foil, in that order, so the foil hides the lower skin. Foil and
// potato both end at y = 44.
void drawBakedPotato(cairo_t* cr) {
    // Foil cup, potato skin and the split fluffy top.
    ellipse(cr, 0, 4, 74, 40);
    fillVertical(cr, -36, hex(0xa8683a), 44, hex(0x6e3e1c), true);
    setColor(cr, hex(0x4a2a10));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipse(cr, 0, -8, 50, 20);
    setColor(cr, hex(0xfff4d6));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xd8b878));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -82, 10);
    cairo_line_to(cr, -66, 44);
    cairo_line_to(cr, 66, 44);
    cairo_line_to(cr, 82, 10);
    // The foil's upper edge sags from 10 at the sides to 25 in the middle, which leaves the potato
    // in view. The creases below start at 28 to stay under that edge.
    cairo_curve_to(cr, 40, 30, -40, 30, -82, 10);
    cairo_close_path(cr);
    fillVertical(cr, 10, hex(0xeef0f4), 44, hex(0x9aa0aa), true);
    setColor(cr, hex(0x5a606a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    for (int i = 0; i < 8; ++i) {
        cairo_move_to(cr, -60 + i * 17, 28);
        cairo_line_to(cr, -54 + i * 17, 42);
    }
    setColor(cr, {1, 1, 1}, 0.7);
    cairo_stroke(cr);
}

// The back scoops have their ragged edge between y = 1 and 7, just below the cup's rim at 0, so
// the cup drawn later covers it. The third scoop sits higher and overlaps both, so it must follow
// them.
void drawGelato(cairo_t* cr) {
    scoop(cr, -30, -8, 30, hex(0x9fd07a));
    scoop(cr, 30, -8, 30, hex(0xf4a0b4));
    scoop(cr, 0, -26, 30, hex(0x7a4426));
    // Paper cup.
    cairo_new_path(cr);
    cairo_move_to(cr, -68, 0);
    cairo_line_to(cr, 68, 0);
    cairo_line_to(cr, 50, 50);
    cairo_line_to(cr, -50, 50);
    cairo_close_path(cr);
    fillVertical(cr, 0, hex(0x6ec0e8), 50, hex(0x2e7eb0), true);
    setColor(cr, hex(0x1a4a6a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    drawText(cr, "gelato", 0, 26, {.size = 15, .fill = {1, 1, 1}, .bold = true});
}

// Three faces share their corners: the front is 110 wide and 56 high, and the top and side recede
// by 38 to the right and 24 up at the right-hand edge. A change to one corner has to be made in
// the fills and in the outline alike.
void drawTiramisu(cairo_t* cr) {
    // A 3/4 view block: top face, front face with layers.
    cairo_new_path(cr);
    cairo_move_to(cr, -70, -20);
    cairo_line_to(cr, -30, -44);
    cairo_line_to(cr, 78, -44);
    cairo_line_to(cr, 40, -20);
    cairo_close_path(cr);
    setColor(cr, hex(0x6a3a1e));
    cairo_fill(cr);
    Rng rng(2301);
    // Specks are scattered over a plain rectangle although the top face is slanted. Those that
    // land past its right-hand edge are covered by the side face, which is painted afterwards.
    for (int i = 0; i < 80; ++i) {
        ellipse(cr, rng.uniform(-50, 60), rng.uniform(-42, -22), 1.2, 1.2);
        setColor(cr, hex(0x3a1a0a), 0.7);
        cairo_fill(cr);
    }
    const Rgb layers[] = {hex(0xf6ead0), hex(0xb07a3e), hex(0xf6ead0), hex(0xa0682e)};
    // Each layer is a 14 high band on the front and a slanted, darker band on the side. For i = 3
    // the front band spans 22 to 36, and the side band ends at (78, 12), where the outline expects
    // it.
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -70, -20 + i * 14, 110, 14);
        setColor(cr, layers[i]);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 40, -20 + i * 14);
        cairo_line_to(cr, 78, -44 + i * 14);
        cairo_line_to(cr, 78, -30 + i * 14);
        cairo_line_to(cr, 40, -6 + i * 14);
        cairo_close_path(cr);
        setColor(cr, shade(layers[i], 0.8));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -70, -20);
    cairo_line_to(cr, -30, -44);
    cairo_line_to(cr, 78, -44);
    cairo_line_to(cr, 78, 12);
    cairo_line_to(cr, 40, 36);
    cairo_line_to(cr, -70, 36);
    cairo_close_path(cr);
    // After the closed silhouette, these moves start new pieces of the same path for the three
    // inner edges, so one stroke draws all lines with equal width and colour.
    cairo_move_to(cr, -70, -20);
    cairo_line_to(cr, 40, -20);
    cairo_line_to(cr, 78, -44);
    cairo_move_to(cr, 40, -20);
    cairo_line_to(cr, 40, 36);
    setColor(cr, hex(0x4a2a12));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Leaves the wedge's silhouette as the current path and paints nothing; the caller fills or
// strokes it.
void cheesecakePath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -80, 0);
    cairo_line_to(cr, 54, -40);
    cairo_curve_to(cr, 74, -30, 82, -14, 80, 0);
    cairo_line_to(cr, 80, 34);
    cairo_line_to(cr, -80, 34);
    cairo_close_path(cr);
}

// Fills the wedge, then lays the top face and the crust band over it, and only then strokes the
// silhouette. The path is built a second time because the first fill consumed it, and stroking
// earlier would let the later fills cover half of the line.
void drawCheesecake(cairo_t* cr) {
    cheesecakePath(cr);
    setColor(cr, hex(0xfbeec8));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -80, 0);
    cairo_line_to(cr, 54, -40);
    cairo_curve_to(cr, 74, -30, 82, -14, 80, 0);
    cairo_close_path(cr);
    setColor(cr, hex(0xf0d898));
    cairo_fill(cr);
    cairo_rectangle(cr, -80, 20, 160, 14);
    setColor(cr, hex(0xb8783a));
    cairo_fill(cr);
    cheesecakePath(cr);
    setColor(cr, hex(0x7a4a1e));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints from back to front, with the glass bowl last. Being 75 percent opaque, the bowl lets the
// lower edges of the scoops show through faintly.
void drawSundae(cairo_t* cr) {
    // Tall coupe glass whose foot stands at y +85.
    cairo_new_path(cr);
    cairo_move_to(cr, -30, 85);
    cairo_line_to(cr, 30, 85);
    cairo_line_to(cr, 6, 74);
    cairo_line_to(cr, 6, 30);
    cairo_line_to(cr, -6, 30);
    cairo_line_to(cr, -6, 74);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8eef6), 0.9);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6a8a9a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    scoop(cr, -22, -14, 24, hex(0xf4a0b4));
    scoop(cr, 22, -14, 24, hex(0xfff3d0));
    // Whipped cream, cherry and wafer.
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 0, -40 - i * 12, 26 - i * 7, 10);
        setColor(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xc8c8c8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    ellipse(cr, 2, -76, 9, 9);
    setColor(cr, hex(0xd0101e));
    cairo_fill(cr);
    cairo_move_to(cr, 4, -84);
    cairo_curve_to(cr, 8, -92, 14, -94, 18, -92);
    setColor(cr, hex(0x3a6a1a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 32, -40);
    // Half a radian, about 29 degrees clockwise, leans the wafer's top to the right, away from the
    // cherry.
    cairo_rotate(cr, 0.5);
    roundedRect(cr, -6, -26, 12, 44, 3);
    setColor(cr, hex(0xe2b060));
    cairo_fill(cr);
    cairo_restore(cr);
    // Bowl of the coupe in front.
    cairo_new_path(cr);
    cairo_move_to(cr, -52, -6);
    cairo_curve_to(cr, -50, 30, 50, 30, 52, -6);
    cairo_close_path(cr);
    setColor(cr, hex(0xd8eef6), 0.75);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x6a8a9a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, -36, 2);
    cairo_curve_to(cr, -30, 14, -20, 18, -10, 19);
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The plate comes first, so that the cream stands on it. The curve lifts the cream's top to -22.5,
// and the caramel's own curve reaches -28, which hides that top edge completely.
void drawPannaCotta(cairo_t* cr) {
    ellipse(cr, 0, 32, 80, 16);
    setColor(cr, hex(0xffffff));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x9aa0aa));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -50, 30);
    cairo_curve_to(cr, -48, -40, 48, -40, 50, 30);
    cairo_close_path(cr);
    fillVertical(cr, -28, hex(0xfffaf0), 30, hex(0xe6dcc6), true);
    setColor(cr, hex(0xa09070));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Caramel on the top, running down.
    cairo_new_path(cr);
    // At y = -10 the cream is about 33 wide on each side, so starting and ending at 34 just covers
    // its outline. The points below alternate between drips, the longest down to 12, and notches
    // at -6 or -8.
    cairo_move_to(cr, -34, -10);
    cairo_curve_to(cr, -30, -34, 30, -34, 34, -10);
    cairo_line_to(cr, 30, 6);
    cairo_line_to(cr, 24, -6);
    cairo_line_to(cr, 14, 12);
    cairo_line_to(cr, 4, -6);
    cairo_line_to(cr, -10, 4);
    cairo_line_to(cr, -20, -8);
    cairo_line_to(cr, -30, 8);
    cairo_close_path(cr);
    setColor(cr, hex(0xb8641a));
    cairo_fill(cr);
    ellipse(cr, -12, -22, 12, 4);
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_fill(cr);
}

}  // namespace

// Draws one dish around the origin, so the caller has to move the context to the wanted centre
// first. The save and restore pair matters because the helpers leave line caps, widths and colours
// changed. An unknown id draws nothing and reports nothing.
void drawSide(cairo_t* cr, int id) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (id) {
        case 11:
            drawFries(cr);
            break;
        case 12:
            drawSalad(cr);
            break;
        case 13:
            drawGrilledVeg(cr);
            break;
        case 14:
            drawOnionRings(cr);
            break;
        case 15:
            drawCorn(cr);
            break;
        case 16:
            drawBakedPotato(cr);
            break;
        case 22:
            drawGelato(cr);
            break;
        case 23:
            drawTiramisu(cr);
            break;
        case 24:
            drawCheesecake(cr);
            break;
        case 25:
            drawSundae(cr);
            break;
        case 26:
            drawPannaCotta(cr);
            break;
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace tizzo::assets
