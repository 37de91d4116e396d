/*
 * Paints a cook from flat cairo shapes in fixed coordinates, later shapes covering earlier ones.
 * drawCook turns the variant into a skin colour and passes it to the body, head and face helpers,
 * whose order matters: the head hides the top of the body layer, and the features need the head
 * beneath them. Variant decides clothes, hair and headgear; mood decides arms, eyes, brows and
 * mouth. The layers share no data beyond the centre constants and the cairo context, so each sets
 * the colours and line widths it needs.
 */
#include "art_people.h"

#include <cmath>

#include "canvas.h"

namespace tizzo::assets {
namespace {

// Paired parts are placed at kCx + s * offset with s running over -1 and 1, so this one value is
// the figure's mirror axis.
constexpr double kCx = 160;

// Passes the middle point as both control points, so the curve bends towards it without reaching
// it. For the raised right arm of mood 3, from (230, 250) by (280, 190) to (270, 110), the curve's
// midpoint is (272.5, 187.5).
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2,
          double width, Rgb color) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x1, y1, x2, y2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark stroke goes first and 5 units wider, which leaves a rim of 2.5 on each side once
    // the coloured stroke covers its middle. The path must be preserved for that second stroke.
    cairo_set_line_width(cr, width + 5);
    setColor(cr, hex(0x3a3a3a));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    setColor(cr, color);
    cairo_stroke(cr);
}

void hand(cairo_t* cr, double x, double y, Rgb skin, bool thumbUp) {
    ellipse(cr, x, y, thumbUp ? 20 : 17, thumbUp ? 17 : 15);
    setColor(cr, skin);
    cairo_fill_preserve(cr);
    setColor(cr, shade(skin, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (thumbUp) {
        // The thumb ends at y - 8, inside the fist, whose top is at y - 17, so the two shapes
        // overlap without a gap.
        roundedRect(cr, x - 8, y - 34, 16, 26, 8);
        setColor(cr, skin);
        cairo_fill_preserve(cr);
        setColor(cr, shade(skin, 0.6));
        cairo_stroke(cr);
    }
}

// The cook in three layers drawn in order: body and arms, head and hat, face.
constexpr double kHeadY = 162;  // the head's centre

void drawCookBody(cairo_t* cr, int variant, int mood, const Rgb& skin) {
    const Rgb jacket = hex(0xfbfbf8);
    const Rgb trousers = hex(0x2b2b2b);
    // Shadow and legs.
    ellipse(cr, kCx, 466, 90, 10);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    // One pass per leg. With s = -1 the trouser leg spans x 104 to 148, with s = 1 it spans 172 to
    // 216. The shoe starts at 448, above the trouser's end at 460, and is painted over it.
    for (int s : {-1, 1}) {
        roundedRect(cr, kCx + s * 34 - 22, 370, 44, 90, 12);
        setColor(cr, trousers);
        cairo_fill(cr);
        roundedRect(cr, kCx + s * 38 - 28, 448, 56, 18, 8);
        setColor(cr, hex(0x111111));
        cairo_fill(cr);
    }
    // Arms behind the body when raised.
    const Rgb sleeve = hex(0xeeeeea);
    if (mood == 3) {
        // The shoulders at kCx - 70 and kCx + 70 lie inside the jacket's width of 80 to 240, so
        // the jacket drawn next hides the round ends of both sleeves.
        limb(cr, kCx - 70, 250, kCx - 120, 190, kCx - 110, 110, 30, sleeve);
        limb(cr, kCx + 70, 250, kCx + 120, 190, kCx + 110, 110, 30, sleeve);
        hand(cr, kCx - 110, 100, skin, false);
        hand(cr, kCx + 110, 100, skin, false);
    }
    // Jacket.
    roundedRect(cr, kCx - 80, 226, 160, 168, 40);
    // The rim is stroked along this same rectangle, so the path has to survive the gradient fill.
    fillVertical(cr, 226, jacket, 394, hex(0xd8d8d0), true);
    setColor(cr, hex(0x8a8a84));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (variant == 2) {
        // Apron.
        roundedRect(cr, kCx - 58, 300, 116, 104, 14);
        setColor(cr, hex(0xc0392b));
        cairo_fill(cr);
        roundedRect(cr, kCx - 26, 320, 52, 34, 6);
        setColor(cr, hex(0x962d22));
        cairo_fill(cr);
    }
    // Drawn after the apron because the rows sit at 262, 292 and 322 while the apron starts at
    // 300: the third row would vanish under it otherwise.
    for (int r = 0; r < 3; ++r) {
        for (int s : {-1, 1}) {
            ellipse(cr, kCx + s * 24, 262 + r * 30, 5, 5);
            setColor(cr, hex(0x555555));
            cairo_fill(cr);
        }
    }
    // Neckerchief.
    cairo_move_to(cr, kCx - 36, 226);
    cairo_line_to(cr, kCx + 36, 226);
    cairo_line_to(cr, kCx, 262);
    cairo_close_path(cr);
    setColor(cr, variant == 1 ? hex(0xd62828) : hex(0xf2b705));
    cairo_fill(cr);

    // Arms in front.
    if (mood == 1) {
        limb(cr, kCx - 72, 250, kCx - 100, 320, kCx - 84, 380, 30, sleeve);
        hand(cr, kCx - 84, 384, skin, false);
        // This hand reaches up beside the head. The head layer comes later and covers the hand's
        // inner edge.
        limb(cr, kCx + 72, 250, kCx + 120, 200, kCx + 60, 120, 30, sleeve);
        hand(cr, kCx + 58, 118, skin, false);
    } else if (mood == 2) {
        limb(cr, kCx - 72, 250, kCx - 100, 320, kCx - 84, 380, 30, sleeve);
        hand(cr, kCx - 84, 384, skin, false);
        limb(cr, kCx + 72, 250, kCx + 118, 300, kCx + 110, 250, 30, sleeve);
        hand(cr, kCx + 112, 246, skin, true);
    }
}

void drawCookHead(cairo_t* cr, int variant, const Rgb& skin) {
    const double hy = kHeadY;
    if (variant == 2) {
        // Ponytail behind.
        ellipse(cr, kCx + 62, hy + 10, 20, 44);
        setColor(cr, hex(0x5a3018));
        cairo_fill(cr);
    }
    ellipse(cr, kCx, hy, 62, 64);
    setColor(cr, skin);
    cairo_fill_preserve(cr);
    setColor(cr, shade(skin, 0.6));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The ears are centred on the head's side edge and filled after its outline, so they cover the
    // line where they join it.
    for (int s : {-1, 1}) {
        ellipse(cr, kCx + s * 62, hy + 6, 10, 14);
        setColor(cr, skin);
        cairo_fill(cr);
    }
    if (variant == 1) {
        // Toque.
        for (int k = -1; k <= 1; ++k) {
            ellipse(cr, kCx + k * 34, hy - 104, 36, 40);
            setColor(cr, hex(0xffffff));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xb0b0aa));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
        // The band covers the lower part of the three puffs, which reach down to hy - 64. Its
        // outline reuses the line width of 2.5 left by the puffs.
        roundedRect(cr, kCx - 60, hy - 90, 120, 48, 10);
        setColor(cr, hex(0xffffff));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xb0b0aa));
        cairo_stroke(cr);
    } else {
        // Closing the path gives the bandana a straight lower edge at hy - 20. The curve peaks at
        // hy - 68, just over the head's top at hy - 64.
        cairo_move_to(cr, kCx - 64, hy - 20);
        cairo_curve_to(cr, kCx - 60, hy - 84, kCx + 60, hy - 84, kCx + 64, hy - 20);
        cairo_close_path(cr);
        setColor(cr, hex(0xc0392b));
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            ellipse(cr, kCx - 36 + k * 18, hy - 44 + (k % 2) * 10, 4, 4);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
    }
}

void drawCookFace(cairo_t* cr, int variant, int mood, const Rgb& skin) {
    const double hy = kHeadY;
    // Face.
    const double eyeY = hy - 4;
    for (int s : {-1, 1}) {
        if (mood == 3) {
            // With y pointing down, angles from 1.1 to 1.9 pi pass over the top of the circle,
            // which gives an upward arch: eyes squeezed shut with joy.
            cairo_arc(cr, kCx + s * 22, eyeY + 4, 9, M_PI * 1.1, M_PI * 1.9);
            setColor(cr, hex(0x222222));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        } else {
            ellipse(cr, kCx + s * 22, eyeY, 7, 9);
            setColor(cr, hex(0x222222));
            cairo_fill(cr);
            ellipse(cr, kCx + s * 22 - 2, eyeY - 3, 2.5, 2.5);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
        // Brows: level when content, raised arcs when happy.
        const double lift = mood == 1 ? 0 : mood == 2 ? 4 : 9;
        // The lift counts in full at the control points but by 0.4 and 0.5 at the ends, so a
        // higher brow is also more curved. A lift of 9 raises the ends by 3.6 and 4.5.
        cairo_move_to(cr, kCx + s * 10, eyeY - 17 - lift * 0.4);
        cairo_curve_to(cr, kCx + s * 18, eyeY - 24 - lift, kCx + s * 28, eyeY - 24 - lift,
                       kCx + s * 34, eyeY - 18 - lift * 0.5);
        setColor(cr, variant == 1 ? hex(0x5a3a1a) : hex(0x5a3018));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        ellipse(cr, kCx + s * 40, hy + 20, 10, 6);
        setColor(cr, hex(0xff7a6a), 0.45);
        cairo_fill(cr);
    }
    ellipse(cr, kCx, hy + 14, 9, 8);
    setColor(cr, shade(skin, 0.85));
    cairo_fill(cr);
    const double my = hy + 36;
    if (mood == 1) {
        cairo_move_to(cr, kCx - 18, my);
        cairo_curve_to(cr, kCx - 6, my + 8, kCx + 10, my + 6, kCx + 20, my - 2);
        setColor(cr, hex(0x5a1a10));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        // Depth of the control points, not of the mouth itself: the lower lip reaches my + 0.75 *
        // open - 1, so 18.5 below my for 26 and 11 for 16.
        const double open = mood == 3 ? 26 : 16;
        cairo_move_to(cr, kCx - 26, my - 4);
        cairo_curve_to(cr, kCx - 20, my + open, kCx + 20, my + open, kCx + 26, my - 4);
        cairo_close_path(cr);
        setColor(cr, hex(0x7a1a10));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x3a0a04));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, kCx - 20, my - 4, 40, 6);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
    }
    if (variant == 1) {
        // Moustache.
        for (int s : {-1, 1}) {
            cairo_move_to(cr, kCx, my - 12);
            cairo_curve_to(cr, kCx + s * 14, my - 20, kCx + s * 30, my - 18, kCx + s * 36, my - 6);
            cairo_curve_to(cr, kCx + s * 26, my - 10, kCx + s * 14, my - 6, kCx, my - 8);
            cairo_close_path(cr);
            setColor(cr, hex(0x4a2a10));
            cairo_fill(cr);
        }
    }
    if (mood == 3) {
        for (int k = 0; k < 4; ++k) {
            // Stars alternate sides while stepping down, the second pair shifted right by 10: (40,
            // 40), (280, 90), (50, 140), (290, 190).
            starPath(cr, kCx + (k % 2 ? 120 : -120) + (k < 2 ? 0 : 10), 40 + k * 50, 14, 6, 5);
            setColor(cr, hex(0xffd23f));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0xf26b1d));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

void drawCook(cairo_t* cr, int variant, int mood) {
    const Rgb skin = variant == 1 ? hex(0xf1c28e) : hex(0xd9a066);
    cairo_save(cr);
    drawCookBody(cr, variant, mood, skin);
    drawCookHead(cr, variant, skin);
    drawCookFace(cr, variant, mood, skin);
    cairo_restore(cr);
}

}  // namespace tizzo::assets
