// Pictures of the grill station: background, furniture, buttons, signs and effects.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// The grill sits left of the centre line, under the piece's place (348, 410).
constexpr double kGrillX0 = 40, kGrillX1 = 646, kGrillY0 = 258, kGrillY1 = 556;

// Paints back to front: housing, coal bed, embers and ash, grate bars, then the rim light, so each
// layer covers the one before. The inner box is the housing inset by 22 on each side, which gives
// x 62 to 624 and y 280 to 534, and everything inside follows the kGrill constants when they
// change.
void drawGrill(cairo_t* cr) {
    // Housing.
    roundedRect(cr, kGrillX0, kGrillY0, kGrillX1 - kGrillX0, kGrillY1 - kGrillY0, 18);
    fillVertical(cr, kGrillY0, hex(0x59616b), kGrillY1, hex(0x23272c));
    const double ix0 = kGrillX0 + 22, iy0 = kGrillY0 + 22, ix1 = kGrillX1 - 22, iy1 = kGrillY1 - 22;
    // Coal bed with embers.
    roundedRect(cr, ix0, iy0, ix1 - ix0, iy1 - iy0, 8);
    // The last argument keeps the rounded path alive after the fill, because the cairo_clip below
    // still needs it.
    fillVertical(cr, iy0, hex(0x3a0d04), iy1, hex(0x1a0502), true);
    cairo_save(cr);
    cairo_clip(cr);
    // The seed is fixed, and the embers and ash patches share this one sequence. An extra draw in
    // the first loop would therefore move every later ember and all the ash.
    Rng rng(404);
    for (int i = 0; i < 140; ++i) {
        const double x = rng.uniform(ix0, ix1), y = rng.uniform(iy0, iy1);
        const double r = rng.uniform(8, 24);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        const double heat = rng.uniform(0.4, 1.0);
        // Heat only changes the green channel: 0.4 gives 0.42, a deep orange, and 1.0 gives 0.75,
        // close to yellow. The outer stop has alpha 0, so overlapping embers melt together without
        // visible rims.
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 0.55 * heat + 0.2, 0.1, 0.85);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.1, 0.0, 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so this only gives up the
        // local one. Without it each ember would leak a pattern.
        cairo_pattern_destroy(g);
    }
    // Dark, partly transparent patches go over the embers and break up the glow. They can reach
    // past the bed's edge, where the clip cuts them off.
    for (int i = 0; i < 60; ++i) {
        ellipse(cr, rng.uniform(ix0, ix1), rng.uniform(iy0, iy1), rng.uniform(6, 14),
                rng.uniform(4, 9));
        setColor(cr, hex(0x140806), 0.7);
        cairo_fill(cr);
    }
    // The clip has to go before the bars are drawn, since they reach 6 units past the bed on both
    // sides and would lose their ends.
    cairo_restore(cr);
    // Grate bars.
    for (double y = iy0 + 10; y < iy1 - 4; y += 22) {
        roundedRect(cr, ix0 - 6, y, ix1 - ix0 + 12, 9, 4.5);
        fillVertical(cr, y, hex(0xd5dbe0), y + 9, hex(0x4a5058));
    }
    // Three uprights cross over the bars, at x 66, 343 and 612. The outer two each leave 4 units
    // to the bed's edge: 66 is 62 + 4, and 612 + 8 ends at 620 of 624.
    for (double x : {ix0 + 4.0, (ix0 + ix1) / 2, ix1 - 12}) {
        cairo_rectangle(cr, x, iy0, 8, iy1 - iy0);
        setColor(cr, hex(0x2a2e33));
        cairo_fill(cr);
    }
    // Rim highlight.
    roundedRect(cr, kGrillX0 + 2, kGrillY0 + 2, kGrillX1 - kGrillX0 - 4, kGrillY1 - kGrillY0 - 4,
                16);
    // The path is inset by 2 and the line is 3 wide, so the stroke covers 0.5 to 3.5 units inside
    // the housing and never spills over its edge.
    setColor(cr, hex(0xaab3bc), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Works in fixed coordinates for a 1316 by 640 picture and relies on paint order. The wall shade
// needs the tiles under it, the grill must come after the planks it stands on, and the bottom
// strip comes last to cover the planks' lower end.
void drawBackground(cairo_t* cr) {
    // Tiled wall, ticket rail, tap backsplash, counter, grill and the bottom strip.
    drawTiles(cr, 0, 0, 1316, 262, 52, hex(0xf4e6c8), hex(0xe6cf9f));
    cairo_rectangle(cr, 0, 0, 1316, 262);
    // Shades the wall from 25% black at the top to nothing at y 262, so the tiles stay visible and
    // the shade ends without an edge.
    cairo_pattern_t* v = cairo_pattern_create_linear(0, 0, 0, 262);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.0);
    cairo_set_source(cr, v);
    cairo_fill(cr);
    cairo_pattern_destroy(v);

    // Ticket rail above the grill.
    roundedRect(cr, 90, 14, 580, 14, 7);
    fillVertical(cr, 14, hex(0xe8edf1), 28, hex(0x6a737c));
    // The two hangers sit 20 units in from the ends of the rail, which runs from 90 to 670. They
    // reach down to y 20, overlapping the rail's top at 14, so they must be drawn after it.
    for (double x : {110.0, 650.0}) {
        cairo_rectangle(cr, x - 4, 0, 8, 20);
        setColor(cr, hex(0x59616b));
        cairo_fill(cr);
    }

    // Tap backsplash: a steel panel with the manifold the taps hang from.
    roundedRect(cr, 694, -10, 400, 286, 12);
    // The panel starts 10 units above the picture, which cuts off nearly all of its upper corner
    // rounding and makes it seem to continue upwards. The gradient starts at 0, the first visible
    // row.
    fillVertical(cr, 0, hex(0xb9c2ca), 276, hex(0x7b858f));
    cairo_set_line_width(cr, 1);
    // All the brushed lines are gathered into one path and stroked once below, at an alpha low
    // enough to read as texture.
    for (double x = 704; x < 1090; x += 6) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 270);
    }
    setColor(cr, {1, 1, 1}, 0.07);
    cairo_stroke(cr);
    roundedRect(cr, 704, 14, 380, 22, 11);
    fillVertical(cr, 14, hex(0xf2f5f7), 36, hex(0x6f7982));
    // Drip tray under the glasses.
    roundedRect(cr, 700, 262, 392, 24, 6);
    fillVertical(cr, 262, hex(0x9aa4ad), 286, hex(0x3f464d));
    for (double x = 712; x < 1082; x += 14) {
        cairo_rectangle(cr, x, 266, 7, 14);
        setColor(cr, hex(0x2a2f34));
        cairo_fill(cr);
    }

    // Brand sign, seen on wide screens.
    panel(cr, 1110, 120, 170, 96, 16, hex(0x2b2b2b), hex(0x111111), 4);
    // Both words are placed at x 1195, the middle of the panel (1110 + 170 / 2). Moving the panel
    // means moving both.
    drawText(cr, "ROVENZA", 1195, 152, {.size = 28, .fill = hex(0xffd23f), .bold = true});
    drawText(cr, "GRILL", 1195, 186, {.size = 24, .fill = palette::kFire, .bold = true});

    // Counter top.
    drawWoodPlanks(cr, 0, 250, 1316, 316, hex(0x9a6a3a), 77);
    // A light front edge along the planks. It ends at y 260, two units below the grill's top, so
    // the grill drawn next overlaps it and leaves no gap.
    cairo_rectangle(cr, 0, 250, 1316, 10);
    fillVertical(cr, 250, hex(0xd6a46a), 260, hex(0x6e4420));

    drawGrill(cr);

    // Bottom strip behind the buttons.
    cairo_rectangle(cr, 0, 556, 1316, 84);
    fillVertical(cr, 556, hex(0x3b2a1c), 640, hex(0x1c130c));
    // A half-transparent dark line over the strip's first 4 units, separating it from the grill,
    // which ends exactly at y 556.
    cairo_rectangle(cr, 0, 556, 1316, 4);
    setColor(cr, hex(0x000000), 0.5);
    cairo_fill(cr);
}

// Stacks ellipses from the outside in, all derived from w and h. The shadow is the plate's outline
// moved down by 4, and the 6 units taken off the vertical radius leave room for it: at height 120
// it ends at 118.
void drawPlate(cairo_t* cr, double w, double h) {
    ellipse(cr, w / 2, h / 2 + 4, w / 2 - 4, h / 2 - 6);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    ellipse(cr, w / 2, h / 2, w / 2 - 4, h / 2 - 6);
    fillVertical(cr, 4, hex(0xffffff), h - 4, hex(0xd8dde3), true);
    setColor(cr, hex(0x8a939c));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The well is set 2 units below the plate's centre, which gives a slight tilt. At 230 by 120
    // its radii are about 78 and 36.
    ellipse(cr, w / 2, h / 2 + 2, w * 0.34, h * 0.3);
    setColor(cr, hex(0xeef1f4));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xb8c0c8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The coloured ring lies on the rim, between plate edge and well: at 230 by 120 its radii are
    // 103 and 46, against 111 and 54 for the edge.
    ellipse(cr, w / 2, h / 2, w / 2 - 12, h / 2 - 14);
    setColor(cr, hex(0xe05a2a), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Draws shadow, body, grain and hole for any size, since two boards of different sizes use it. The
// body covers 4 to w - 4 across and 4 to h - 8 down, which leaves space below for the shadow.
void drawBoard(cairo_t* cr, double w, double h) {
    roundedRect(cr, 6, 10, w - 12, h - 14, 26);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 12, 26);
    fillVertical(cr, 4, hex(0xd9a86c), h - 8, hex(0xa8733e), true);
    setColor(cr, hex(0x5e3a18));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke above consumed the outline, so it is built again to serve as the clip for the
    // grain.
    roundedRect(cr, 4, 4, w - 8, h - 12, 26);
    cairo_clip(cr);
    Rng rng(88);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 12; ++i) {
        const double y = rng.uniform(10, h - 10);
        cairo_move_to(cr, 0, y);
        // Each grain line is a shallow wave, 3 units high, sampled every 30 units, with i shifting
        // its phase so neighbours differ. The small jump from the starting point to the first
        // sample happens at x 0, outside the clip, and is not seen.
        for (double x = 0; x <= w; x += 30) cairo_line_to(cr, x, y + std::sin(x * 0.03 + i) * 3);
        setColor(cr, hex(0x8a5a2a), 0.45);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    ellipse(cr, w - 26, 28, 9, 9);
    setColor(cr, hex(0x5e3a18));
    cairo_fill(cr);
}

// Puts the icon above the label. The icon function draws around the origin, so the origin is moved
// to the icon's centre first. At height 76 the icon is centred at y 28.9 with size 28.9, and the
// label is at y 57.8. The icon is a plain function pointer, so a capturing lambda cannot be
// passed.
void drawStackButton(cairo_t* cr, double w, double h, Rgb face, Rgb border, const char* label,
                     void (*icon)(cairo_t*, double)) {
    panel(cr, 2, 2, w - 4, h - 4, 16, face, border, 4);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.38);
    icon(cr, h * 0.38);
    // Undoes the shift as well as any drawing state the icon set, so the label is placed in button
    // coordinates again.
    cairo_restore(cr);
    drawText(cr, label, w / 2, h * 0.76,
             {.size = 15,
              .fill = {1, 1, 1},
              .bold = true,
              .outline = 1.6,
              .outlineColor = shade(border, 0.7)},
             w - 12);
}

void drawCounterPanel(cairo_t* cr, double w, double h) {
    panel(cr, 2, 2, w - 4, h - 4, 16, hex(0x4a3424), hex(0x1e140c), 4);
    // The dark window ends at h - 15, leaving a thicker border below than above. The gradient and
    // the divider, which stops 4 units short of the window at both ends, depend on that same
    // value.
    roundedRect(cr, 12, 12, w - 24, h - 27, 10);
    fillVertical(cr, 12, hex(0x120d09), h - 15, hex(0x2a1f16));
    // The divider's x is fixed and does not scale with w, so a different panel width changes only
    // the right-hand compartment.
    cairo_move_to(cr, 188, 16);
    cairo_line_to(cr, 188, h - 19);
    setColor(cr, hex(0x5a4432));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawMedal(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    // The 16-pointed star goes first and shows only around the disc. At width 200 its inner
    // corners are at radius 84, while the disc with its 5-wide outline reaches 82.5, so the whole
    // edge stays visible.
    starPath(cr, cx, cy, w * 0.49, w * 0.42, 16);
    setColor(cr, palette::kFire);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, w * 0.4, 0, 2 * M_PI);
    // The gradient starts up and to the left of the centre, which makes the disc look domed and
    // lit from there.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 20, cy - 25, 5, cx, cy, w * 0.42);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.55, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // A customer with knife and fork.
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 6);
    // From here the figure is drawn in units of a 200-wide medal, and line widths scale with it.
    // The colour set for the head also serves the body and cutlery.
    cairo_scale(cr, w / 200, w / 200);
    cairo_arc(cr, 0, -30, 24, 0, 2 * M_PI);
    setColor(cr, hex(0x7a3e06));
    cairo_fill(cr);
    cairo_move_to(cr, -44, 44);
    cairo_curve_to(cr, -44, -8, 44, -8, 44, 44);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -58, -10);
    cairo_line_to(cr, -58, 40);
    cairo_move_to(cr, 58, -14);
    cairo_line_to(cr, 58, 40);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    // Three fork tines at x -64, -58 and -52. They end at y -8, just past the handle's start at
    // -10, so the strokes join.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, -58 + i * 6, -24);
        cairo_line_to(cr, -58 + i * 6, -8);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Level 11 is a special case: it gets red colours and a two-line name in place of a number, then
// returns early. Other levels share the blue face with a caption and the number, at heights fixed
// for a badge 110 high.
void drawLevelBadge(cairo_t* cr, double w, double h, int level) {
    panel(cr, 3, 3, w - 6, h - 6, 20, level == 11 ? palette::kRed : palette::kBlue,
          level == 11 ? palette::kRedDark : palette::kBlueDark, 5);
    if (level == 11) {
        drawLines(cr, "GRILL\nMIX", w / 2, h / 2 - 2, 38,
                  {.size = 36,
                   .fill = hex(0xffd23f),
                   .bold = true,
                   .outline = 2.5,
                   .outlineColor = palette::kRedDark},
                  w - 30);
        return;
    }
    drawText(cr, "LIVELLO", w / 2, 28,
             {.size = 24,
              .fill = {1, 1, 1},
              .bold = true,
              .outline = 2,
              .outlineColor = palette::kBlueDark});
    drawText(cr, std::to_string(level), w / 2, 72,
             {.size = 52,
              .fill = hex(0xffd23f),
              .bold = true,
              .outline = 3,
              .outlineColor = palette::kBlueDark});
}

void drawStarBurst(cairo_t* cr, double w, double h, int frame) {
    // Maps frames 1 to 12 onto 0 to 1. The divisor is the frame count less one, so it must change
    // along with the loop that registers the frames.
    const double t = (frame - 1) / 11.0;
    const double cx = w / 2, cy = h / 2;
    // The central flash lasts for frames 1 to 6. Its alpha reaches 0 exactly at t 0.5, so it fades
    // out without a jump, and the test keeps the alpha from going negative afterwards.
    if (t < 0.5) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 40 + 80 * t);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.9 * (1 - 2 * t));
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, g);
        // Painting the whole surface is fine here because the gradient's last stop is transparent
        // and extends outwards beyond the radius.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + 0.2;
        // The square root sends the stars out fast and then slows them. Even stars go from 14 to
        // 106 and odd ones only to 87.6, forming two rings. At the end the outer stars have size
        // 9, so they reach 115 and fit the 120 available in a 240-wide frame.
        const double r = 14 + 92 * std::sqrt(t) * (i % 2 ? 0.8 : 1.0);
        const double size = 20 * (1 - 0.55 * t) * (i % 2 ? 0.75 : 1.0);
        // Stars stay opaque until t 0.6, then fade in a straight line to 0.2 at the last frame
        // rather than to nothing.
        const double alpha = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4 * 0.8;
        starPath(cr, cx + r * std::cos(a), cy + r * std::sin(a), size, size * 0.45, 5, t * 2 + i);
        setColor(cr, i % 3 == 0 ? hex(0xffffff) : hex(0xffd23f), alpha);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0xf26b1d), alpha);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void drawCookingBar(cairo_t* cr, double w, double h) {
    // The cursor's track runs from 10 to 220 (the piece's frames 0 to 600).
    roundedRect(cr, 1, 4, w - 2, h - 8, (h - 8) / 2);
    setColor(cr, hex(0x1a120c));
    cairo_fill(cr);
    // The track position does not depend on w, and the bands, separators and letters are all
    // placed from these values. One piece frame is 0.35 units wide: frame 300 falls at 10 + 300 *
    // 0.35 = 115, the middle.
    const double x0 = 10, span = 210, y = 10, bh = h - 20;
    struct Band {
        double from, to;
        Rgb color;
    } bands[] = {{0, 0.125, hex(0xd8607a)},
                 {0.125, 0.375, hex(0xc0202e)},
                 {0.375, 0.625, hex(0xb86a3a)},
                 {0.625, 0.875, hex(0x6e3a1a)},
                 {0.875, 1.0, hex(0x141010)}};
    for (const Band& b : bands) {
        cairo_rectangle(cr, x0 + b.from * span, y, (b.to - b.from) * span, bh);
        fillVertical(cr, y, shade(b.color, 1.2), y + bh, shade(b.color, 0.8));
    }
    cairo_set_line_width(cr, 2);
    // These repeat the inner limits of the bands table and must be changed together with it.
    for (double f : {0.125, 0.375, 0.625, 0.875}) {
        cairo_move_to(cr, x0 + f * span, y - 2);
        cairo_line_to(cr, x0 + f * span, y + bh + 2);
    }
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_stroke(cr);
    const char* marks[] = {"S", "M", "B"};
    // Letters stand at 0.25, 0.5 and 0.75 of the track, the midpoints of the three wide bands: x
    // 62.5, 115 and 167.5.
    for (int i = 0; i < 3; ++i)
        drawText(cr, marks[i], x0 + (0.25 + i * 0.25) * span, h / 2,
                 {.size = 15, .fill = {1, 1, 1}, .bold = true, .outline = 1.5});
    roundedRect(cr, 1, 4, w - 2, h - 8, (h - 8) / 2);
    setColor(cr, hex(0xe8e0d0));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void drawCursor(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, 2);
    cairo_line_to(cr, w - 3, h * 0.55);
    cairo_line_to(cr, w - 3, h - 3);
    cairo_line_to(cr, 3, h - 3);
    cairo_line_to(cr, 3, h * 0.55);
    cairo_close_path(cr);
    fillVertical(cr, 2, hex(0xffe066), h, hex(0xf08c00), true);
    setColor(cr, hex(0x3a1a06));
    cairo_set_line_width(cr, 2.5);
    // Round joins matter at the tip, which is only 2 units from the top. A mitred corner would
    // stick out about 2.4 units at this size and be cut off; a rounded one needs 1.25.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawSmoke(cairo_t* cr, double w, double h, int frame) {
    // Six puffs climb through the frame with staggered phases, so frame 40 runs into frame 1.
    for (int p = 0; p < 6; ++p) {
        // The 40 here is the number of registered frames, and the six puffs are spaced a sixth of
        // a cycle apart. For example, puff 3 on frame 21 has 0.5 + 0.5, which wraps to 0 and puts
        // it back at the bottom.
        const double phase = std::fmod((frame - 1) / 40.0 + p / 6.0, 1.0);
        const double y = h - 20 - phase * (h - 40);
        const double x = w / 2 + std::sin(phase * 5 + p * 1.7) * 18 + (p % 2 ? 8 : -8);
        const double r = 14 + phase * 30;
        // Alpha is 0 at both ends of the climb and peaks at 0.42 halfway, so a puff is invisible
        // at the moment it jumps from top to bottom.
        const double alpha = 0.42 * std::sin(phase * M_PI);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.92, 0.92, 0.92, alpha);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.85, 0.85, 0.85, alpha * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.8, 0.8, 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

}  // namespace

// Appends one entry per picture: output path, width, height and a callback that does the drawing.
// Nothing is drawn here. The callback receives only the context, so the size is written again
// inside most of them and must match the entry's own.
void addStationPictures(PictureList& out) {
    out.push_back({"image/gioco/gioco_sfondo.png", 1316, 640, drawBackground});
    out.push_back({"image/gioco/gioco_tavoletta.png", 280, 190,
                   [](cairo_t* cr) { drawBoard(cr, 280, 190); }});
    out.push_back({"image/gioco/grillmix/gioco_grillmix_tavoletta.png", 340, 250, [](cairo_t* cr) {
                       drawBoard(cr, 340, 250);
                       // Marks four quarters with a dashed cross, 8 on and 6 off. It meets at
                       // (170, 123), the centre of the board's body rather than of the picture,
                       // because the body ends at h - 8. Each arm stops 16 units from the body's
                       // edge.
                       cairo_set_line_width(cr, 2);
                       const double dash[] = {8, 6};
                       cairo_set_dash(cr, dash, 2, 0);
                       cairo_move_to(cr, 170, 20);
                       cairo_line_to(cr, 170, 226);
                       cairo_move_to(cr, 20, 123);
                       cairo_line_to(cr, 320, 123);
                       setColor(cr, hex(0x6e4420), 0.5);
                       cairo_stroke(cr);
                   }});
    out.push_back(
        {"image/gioco/gioco_piatto.png", 230, 120, [](cairo_t* cr) { drawPlate(cr, 230, 120); }});
    out.push_back({"image/gioco/gioco_nussun_contorno.png", 330, 90, [](cairo_t* cr) {
                       drawSign(cr, 330, 90, palette::kCream, palette::kWood, "NESSUN CONTORNO", 30,
                                palette::kFire);
                   }});
    out.push_back({"image/gioco/gioco_taglioerrato.png", 460, 120, [](cairo_t* cr) {
                       drawSign(cr, 460, 120, palette::kRed, palette::kRedDark, "TAGLIO SBAGLIATO!",
                                42, {1, 1, 1});
                   }});
    out.push_back({"image/gioco/gioco_tasticorti0001.png", 104, 76, [](cairo_t* cr) {
                       drawStackButton(cr, 104, 76, palette::kRed, palette::kRedDark, "CESTINO",
                                       iconBin);
                   }});
    out.push_back({"image/gioco/gioco_tasticorti0002.png", 104, 76, [](cairo_t* cr) {
                       drawStackButton(cr, 104, 76, palette::kBlue, palette::kBlueDark, "PAUSA",
                                       iconPause);
                   }});
    out.push_back({"image/gioco/gioco_tastilunghi0001.png", 320, 76,
                   [](cairo_t* cr) { drawCounterPanel(cr, 320, 76); }});
    out.push_back({"image/gioco/gioco_tastilunghi0002.png", 250, 76, [](cairo_t* cr) {
                       drawIconButton(cr, 250, 76, palette::kGreen, palette::kGreenDark, "SERVI",
                                      34, iconPlay);
                   }});
    out.push_back(
        {"image/gioco/gioco_puntone.png", 200, 200, [](cairo_t* cr) { drawMedal(cr, 200, 200); }});
    out.push_back({"image/gioco/prossimo_ordine.png", 520, 120, [](cairo_t* cr) {
                       drawSign(cr, 520, 120, palette::kGold, palette::kGoldDark,
                                "PROSSIMO ORDINE!", 44, {1, 1, 1});
                   }});
    for (int level = 1; level <= 11; ++level) {
        out.push_back({"image/gioco/gioco_livello" + num4(level) + ".png", 200, 110,
                       [level](cairo_t* cr) { drawLevelBadge(cr, 200, 110, level); }});
    }
    // Frames count from 1, as drawStarBurst expects, and the file numbers use the same count.
    for (int f = 1; f <= 12; ++f) {
        out.push_back({"image/gioco/explo/gioco_bonus_stella" + num4(f) + ".png", 240, 240,
                       [f](cairo_t* cr) { drawStarBurst(cr, 240, 240, f); }});
    }
    out.push_back(
        {"image/gioco/gioco_feedback0001.png", 440, 130, [](cairo_t* cr) {
             drawSign(cr, 440, 130, palette::kGold, palette::kGoldDark, "PERFETTO!", 56, {1, 1, 1});
         }});
    out.push_back(
        {"image/gioco/gioco_feedback0002.png", 440, 130, [](cairo_t* cr) {
             drawSign(cr, 440, 130, palette::kGreen, palette::kGreenDark, "BENE!", 56, {1, 1, 1});
         }});
    // The three feedback signs share one size, and this longer text gets a smaller font, 46
    // against 56.
    out.push_back({"image/gioco/gioco_feedback0003.png", 440, 130, [](cairo_t* cr) {
                       drawSign(cr, 440, 130, palette::kRed, palette::kRedDark, "NON CI SIAMO...",
                                46, {1, 1, 1});
                   }});
    out.push_back({"image/gioco/gioco_cottura.png", 240, 44,
                   [](cairo_t* cr) { drawCookingBar(cr, 240, 44); }});
    out.push_back({"image/gioco/gioco_cottura_cursore.png", 26, 34,
                   [](cairo_t* cr) { drawCursor(cr, 26, 34); }});
    // These 40 frames make one full smoke cycle. Changing the count without changing the divisor
    // in drawSmoke would break the loop.
    for (int f = 1; f <= 40; ++f) {
        out.push_back({"image/gioco/fumo/fumo" + num4(f) + ".png", 120, 160,
                       [f](cairo_t* cr) { drawSmoke(cr, 120, 160, f); }});
    }
    out.push_back({"image/gioco/gioco_pop_rivedi.png", 380, 84, [](cairo_t* cr) {
                       drawIconButton(cr, 380, 84, palette::kBlue, palette::kBlueDark,
                                      "RIVEDI L'AIUTO", 30, iconHelp);
                   }});
    out.push_back({"image/gioco/gioco_pop_tasti0001.png", 220, 90, [](cairo_t* cr) {
                       drawIconButton(cr, 220, 90, palette::kRed, palette::kRedDark, "HOME", 32,
                                      iconHome);
                   }});
    out.push_back({"image/gioco/gioco_pop_tasti0002.png", 220, 90, [](cairo_t* cr) {
                       drawIconButton(cr, 220, 90, palette::kGreen, palette::kGreenDark, "CONTINUA",
                                      28, iconPlay);
                   }});
}

}  // namespace tizzo::assets
