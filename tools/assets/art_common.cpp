/*
 * Draws the shared pieces of the game's pictures with cairo: buttons, signs, boards, titles,
 * icons, tiles and planks. Boxes are laid out from the width and height they are given, with a
 * panel first and the text or icon over it. Icons are drawn in white around the origin at a size
 * `s`, so the caller moves the origin to where the icon's centre belongs, as drawIconButton()
 * does. The textures take their variation from seeded generators, so the same arguments give the
 * same picture.
 */
#include "art_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tizzo::assets {

// Pads with zeros: 7 gives "0007". The buffer has room for seven characters; snprintf cuts what is
// longer.
std::string num4(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

// The corner radius grows with the height up to 22: a height of 60 gives 18, one of 80 gives 22.
void drawButton(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& label,
                double textSize) {
    panel(cr, 2, 2, w - 4, h - 4, std::min(h * 0.3, 22.0), face, border, 4);
    drawText(cr, label, w / 2, h / 2 - 2,
             {.size = textSize,
              .fill = {1, 1, 1},
              .bold = true,
              .outline = 2.5,
              .outlineColor = shade(border, 0.7)},
             w - 28);
}

// Centres icon, gap and label as one group. With w = 200, h = 50 and a label 80 wide, the icon is
// 23 and the group 111, so it starts at 44.5 and the label at 75.5. A group too wide for the
// button starts at 14 instead.
void drawIconButton(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& label,
                    double textSize, void (*iconFn)(cairo_t*, double)) {
    panel(cr, 2, 2, w - 4, h - 4, std::min(h * 0.3, 22.0), face, border, 4);
    const double icon = h * 0.46;
    const double tw = textWidth(cr, label, textSize, true);
    const double total = icon + 8 + tw;
    const double left = std::max(14.0, (w - total) / 2);
    // The icon function draws around the origin; the restore puts the origin back before the label
    // is placed.
    cairo_save(cr);
    cairo_translate(cr, left + icon / 2, h / 2 - 2);
    iconFn(cr, icon);
    cairo_restore(cr);
    drawText(cr, label, left + icon + 8, h / 2 - 2,
             {.size = textSize,
              .fill = {1, 1, 1},
              .bold = true,
              .outline = 2.5,
              .outlineColor = shade(border, 0.7),
              .align = Align::Left},
             w - left - icon - 20);
}

void drawBoardBox(cairo_t* cr, double w, double h, Rgb face, Rgb border, Rgb window) {
    constexpr double kOwnTop = 84, kListTop = 150, kRow = 45;
    panel(cr, 3, 3, w - 6, h - 6, 30, face, border, 7);
    roundedRect(cr, 30, kOwnTop, w - 60, 54, 12);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 30, kListTop, w - 60, h - kListTop - 30, 16);
    setColor(cr, window);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    // Lines part the rows and stop short of the box's end. For h = 400 they fall at 195, 240, 285
    // and 330; the next, 375, is past the bound of 360.
    for (double y = kListTop + kRow; y < h - 40; y += kRow) {
        cairo_move_to(cr, 44, y);
        cairo_line_to(cr, w - 44, y);
    }
    setColor(cr, {1, 1, 1}, 0.12);
    cairo_stroke(cr);
}

// Lightness is weighted by channel: yellow letters come to 0.886 and get the outline, pure red
// ones to 0.299 and go without.
void drawSign(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& text,
              double textSize, Rgb textColor) {
    panel(cr, 3, 3, w - 6, h - 6, 18, face, border, 5);
    // A dark outline sets light letters off the card; round dark letters it only blurs them.
    const bool light = 0.299 * textColor.r + 0.587 * textColor.g + 0.114 * textColor.b > 0.5;
    drawLines(cr, text, w / 2, h / 2 - 2, textSize * 1.15,
              {.size = textSize,
               .fill = textColor,
               .bold = true,
               .outline = light ? 2.0 : 0.0,
               .outlineColor = shade(border, 0.6)},
              w - 36);
}

// A `lineStep` of zero or less means the default step, 1.15 times the text size: 46 for size 40.
void drawTitleText(cairo_t* cr, double w, double h, const std::string& text, double textSize,
                   Rgb fill, Rgb outline, double lineStep) {
    drawLines(cr, text, w / 2, h / 2, lineStep > 0 ? lineStep : textSize * 1.15,
              {.size = textSize,
               .fill = fill,
               .bold = true,
               .outline = 3,
               .outlineColor = outline,
               .shadow = 3},
              w - 16);
}

namespace {
// Strokes the path the caller has built and clears it, so the next shape starts afresh.
void whiteStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, {1, 1, 1});
    cairo_stroke(cr);
}
}  // namespace

void iconHome(cairo_t* cr, double s) {
    const double k = s / 2;
    cairo_move_to(cr, -k, -0.05 * k);
    cairo_line_to(cr, 0, -k);
    cairo_line_to(cr, k, -0.05 * k);
    cairo_move_to(cr, -0.7 * k, -0.2 * k);
    cairo_line_to(cr, -0.7 * k, 0.9 * k);
    cairo_line_to(cr, 0.7 * k, 0.9 * k);
    cairo_line_to(cr, 0.7 * k, -0.2 * k);
    whiteStroke(cr, s * 0.13);
    // The door ends at 0.9 k, the height of the floor line, so the two join.
    cairo_rectangle(cr, -0.18 * k, 0.3 * k, 0.36 * k, 0.6 * k);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

void iconRetry(cairo_t* cr, double s) {
    const double r = s * 0.4;
    // Angles grow clockwise on a y-down surface: the arc runs 333 degrees from just right of the
    // top round to the top, leaving a 27 degree gap for the arrowhead. cairo_arc joins on to a
    // current point, so the path must be empty on entry.
    cairo_arc(cr, 0, 0, r, -M_PI * 0.35, M_PI * 1.5);
    whiteStroke(cr, s * 0.13);
    cairo_move_to(cr, r * 0.2, -r * 1.45);
    cairo_line_to(cr, r * 0.75, -r * 0.8);
    cairo_line_to(cr, -r * 0.1, -r * 0.55);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

void iconPlay(cairo_t* cr, double s) {
    const double k = s / 2;
    cairo_move_to(cr, -0.6 * k, -0.8 * k);
    cairo_line_to(cr, 0.8 * k, 0);
    cairo_line_to(cr, -0.6 * k, 0.8 * k);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    // The path is kept for the stroke, whose round joins soften the triangle's corners.
    cairo_fill_preserve(cr);
    whiteStroke(cr, s * 0.08);
}

void iconPause(cairo_t* cr, double s) {
    const double k = s / 2;
    roundedRect(cr, -0.6 * k, -0.8 * k, 0.42 * k, 1.6 * k, 3);
    roundedRect(cr, 0.18 * k, -0.8 * k, 0.42 * k, 1.6 * k, 3);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

void iconBin(cairo_t* cr, double s) {
    const double k = s / 2;
    cairo_move_to(cr, -0.6 * k, -0.45 * k);
    cairo_line_to(cr, -0.45 * k, 0.9 * k);
    cairo_line_to(cr, 0.45 * k, 0.9 * k);
    cairo_line_to(cr, 0.6 * k, -0.45 * k);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    // The lid's stroke reaches down to about -0.54 k and the body starts at -0.45 k, which leaves
    // a thin gap between them.
    cairo_move_to(cr, -0.8 * k, -0.65 * k);
    cairo_line_to(cr, 0.8 * k, -0.65 * k);
    cairo_move_to(cr, -0.25 * k, -0.85 * k);
    cairo_line_to(cr, 0.25 * k, -0.85 * k);
    whiteStroke(cr, s * 0.11);
}

void iconUser(cairo_t* cr, double s) {
    const double k = s / 2;
    cairo_arc(cr, 0, -0.35 * k, 0.38 * k, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_move_to(cr, -0.8 * k, 0.95 * k);
    // The curve peaks at about 0.31 k, below the head's lower edge at 0.03 k, so head and
    // shoulders stay apart.
    cairo_curve_to(cr, -0.8 * k, 0.1 * k, 0.8 * k, 0.1 * k, 0.8 * k, 0.95 * k);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void iconHelp(cairo_t* cr, double s) {
    drawText(cr, "?", 0, 0, {.size = s * 1.2, .fill = {1, 1, 1}, .bold = true});
}

void drawTiles(cairo_t* cr, double x, double y, double w, double h, double tile, Rgb a, Rgb b) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, shade(a, 0.7));
    cairo_paint(cr);
    Rng rng(31);
    for (double ty = y; ty < y + h; ty += tile) {
        for (double tx = x; tx < x + w; tx += tile) {
            // Column plus row picks the colour: column 2 of row 1 gives 3, odd, so `b`.
            const bool alt = static_cast<int>((tx - x) / tile + (ty - y) / tile) % 2 == 0;
            const Rgb c = shade(alt ? a : b, rng.uniform(0.96, 1.04));
            roundedRect(cr, tx + 1.5, ty + 1.5, tile - 3, tile - 3, 3);
            fillVertical(cr, ty, shade(c, 1.06), ty + tile, shade(c, 0.94));
        }
    }
    cairo_restore(cr);
}

void drawWoodPlanks(cairo_t* cr, double x, double y, double w, double h, Rgb base,
                    std::uint32_t seed) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // Each plank draws one shade and then five grain heights from the same sequence, so a change
    // in the number of draws alters the planks after it.
    Rng rng(seed);
    const double plank = 38;
    for (double py = y; py < y + h; py += plank) {
        const Rgb c = shade(base, rng.uniform(0.9, 1.08));
        cairo_rectangle(cr, x, py, w, plank);
        fillVertical(cr, py, shade(c, 1.08), py + plank, shade(c, 0.9));
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < 5; ++i) {
            // The wave below adds at most 2.5 either way, so a grain kept 6 from the edges stays
            // within its plank.
            const double gy = py + rng.uniform(6, plank - 6);
            cairo_move_to(cr, x, gy);
            // To the right edge, whatever the width: a grain that stopped short left a seam.
            for (double gx = x;; gx += 40) {
                // For x = 0 and w = 100 the points are 0, 40, 80 and 100.
                const double px = std::min(gx, x + w);
                cairo_line_to(cr, px, gy + std::sin(px * 0.02 + i) * 2.5);
                if (px >= x + w) break;
            }
            setColor(cr, shade(c, 0.75), 0.5);
            cairo_stroke(cr);
        }
        // The half pixel centres the line on a pixel row when `py` is whole, which keeps it sharp.
        cairo_move_to(cr, x, py + 0.5);
        cairo_line_to(cr, x + w, py + 0.5);
        setColor(cr, shade(base, 0.5), 0.8);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace tizzo::assets
