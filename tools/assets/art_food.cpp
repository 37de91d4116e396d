// Pictures of the food: the cuts in three degrees, sides and desserts, greyed carousel
// items, carousel bars and labels, grill-mix board pieces, toppings and their bubbles.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Builds the food pictures: cuts and sides, their greyed versions, the carousel parts, the
// grill-mix pieces and the toppings. addFoodPictures walks lists of item numbers and appends
// entries whose lambdas paint on demand. Items are painted around the origin, so a lambda first
// moves the origin to where the item belongs on its canvas. An item's number also forms its file
// name, so number, name and drawing stay tied together.
constexpr int kGrillCuts[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21};
// Must share no number with kGrillCuts: both lists write to cibi_crudi and cibi_disabilitati under
// the same name pattern, so a shared number would give two entries one path. Numbers 17 and 18 are
// used for the buns and must stay out as well.
constexpr int kSides[] = {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26};
constexpr int kCutW = 230, kCutH = 170;
constexpr int kSideW = 180, kSideH = 120;

// The carousel names of the cuts; the tickets use the same words.
const char* cutName(int id) {
    switch (id) {
        case 1:
            return "Bistecca";
        case 2:
            return "Hamburger";
        case 3:
            return "Salsiccia";
        case 4:
            return "Costata";
        case 5:
            return "Cheeseburger";
        case 6:
            return "Costine";
        case 7:
            return "Pollo burger";
        case 8:
            return "Filetto";
        case 9:
            return "Fiorentina";
        case 19:
            return "Spiedino";
        case 20:
            return "Pancetta";
        case 21:
            return "Coscette";
        default:
            return "";
    }
}

// Side 25 needs a taller canvas, 190 instead of 120. The normal and greyed pictures both take
// their size from one call, so they match.
void sideSize(int id, int& w, int& h) {
    w = kSideW;
    h = id == 25 ? 190 : kSideH;
}

// What a carousel item shows: the raw cut, or the bun for meats 5 and 7.
void drawCarouselMeat(cairo_t* cr, int id) {
    // The caller greys the canvas afterwards, so the shift of the origin is undone before
    // returning.
    cairo_save(cr);
    cairo_translate(cr, kCutW / 2.0, kCutH / 2.0);
    if (id == 5 || id == 7)
        drawBun(cr, id);
    else
        drawCut(cr, id, Doneness::Raw);
    cairo_restore(cr);
}

void drawPadlock(cairo_t* cr, double cx, double cy, double s) {
    // With y growing downwards, the arc from pi round to 0 passes over the top and makes the
    // shackle. Its ends lie on the body's top edge, and the body is painted afterwards to cover
    // them.
    cairo_arc(cr, cx, cy - s * 0.15, s * 0.28, M_PI, 0);
    cairo_set_line_width(cr, s * 0.12);
    setColor(cr, hex(0xe8e8e8));
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.4, cy - s * 0.15, s * 0.8, s * 0.6, 3);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 0.1 * s, s * 0.08, 0, 2 * M_PI);
    setColor(cr, palette::kGoldDark);
    cairo_fill(cr);
}

void drawUnlockLabel(cairo_t* cr, double w, double h, int number) {
    panel(cr, 2, 2, w - 4, h - 4, 12, hex(0x3a3a3a), hex(0x151515), 3);
    drawPadlock(cr, 26, h / 2 - 1, 28);
    // Number 11 stands for the grill mix; other numbers are shown as the level itself.
    const std::string text = number == 11 ? "GRILL MIX" : "LIVELLO " + std::to_string(number);
    // On the 180-wide label the last argument is 124, which counted from x 46 ends 10 units before
    // the right edge.
    drawText(cr, text, 46, h / 2 - 2,
             {.size = 21, .fill = hex(0xffd23f), .bold = true, .align = Align::Left}, w - 56);
}

// Where each grill-mix column sits on the grill-mix board (board centre is the origin).
void grillMixSlot(int column, double& x, double& y) {
    const double xs[] = {-80, 80, -80, 80, 80};
    const double ys[] = {-56, -56, 60, 60, 60};
    x = xs[column - 1];
    y = ys[column - 1];
}

void drawToppingBar(cairo_t* cr, double w, double h) {
    // A curved band behind the five bubbles, in the shape of their ring.
    const double cx = w / 2, cy = h / 2, r = 132;
    cairo_new_path(cr);
    // Runs from just above the right-hand side over the top and the left to the lower left, a
    // sweep of 217 degrees. The negative form is needed because the angle decreases; cairo_arc
    // would draw the remaining part of the circle.
    cairo_arc_negative(cr, cx, cy, r, -15 * M_PI / 180, -232 * M_PI / 180);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 66);
    setColor(cr, palette::kWoodDark, 0.9);
    // The same path is stroked three times, ever narrower. The 54-wide stroke over the 66-wide one
    // leaves a 6-unit dark border on both sides, and the thin last one marks the middle.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 54);
    setColor(cr, hex(0xf6e3bf), 0.95);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xd8b47a));
    cairo_stroke(cr);
}

void drawBubble(cairo_t* cr, double w, double h, bool on) {
    // The radius comes from the width alone, so the canvas should be square. At 96 it is 44, and
    // the glow's outer radius of 48 just reaches the canvas edge, where it has faded to nothing.
    const double cx = w / 2, cy = h / 2, r = w / 2 - 4;
    if (on) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.6, cx, cy, r + 4);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 1, 0.4, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 1, 0.4, 0);
        cairo_arc(cr, cx, cy, r + 4, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context keeps its own reference to the pattern, so releasing ours here avoids a
        // leak; the same holds for the other patterns.
        cairo_pattern_destroy(g);
    }
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the centre, so the lightest tone falls there and
    // the disc looks round.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, 2, cx, cy, r);
    if (on) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 1, 0.8);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.25, 0.72, 0.3);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.8, 0.82);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, on ? palette::kGreenDark : hex(0x707880));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, cx - r * 0.3, cy - r * 0.5, r * 0.35, r * 0.15);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
}

void drawBubbleItem(cairo_t* cr, double w, double h, int frame) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Frame 5 is a tick and not a topping, which pushes topping 5 to frame 6. Frames 1 to 4 show
    // the topping of the same number.
    if (frame == 5) {
        cairo_move_to(cr, -22, 0);
        cairo_line_to(cr, -6, 16);
        cairo_line_to(cr, 24, -18);
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, palette::kGreenDark);
        // The wide dark stroke stays visible for 2.5 units on both sides of the narrower light
        // one, which outlines the tick.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 6);
        setColor(cr, hex(0x7ee07a));
        cairo_stroke(cr);
    } else {
        drawToppingIcon(cr, frame == 6 ? 5 : frame);
    }
    cairo_restore(cr);
}

// A carousel's band: dark wood shaded across it, a gold edge on either long side.
void drawCarouselBand(cairo_t* cr, double x, double y, double w, double h, bool horizontal) {
    cairo_rectangle(cr, x, y, w, h);
    // The gradient runs across the short side: from top to bottom for a horizontal band, from left
    // to right for an upright one. Equal end stops make both edges equally dark.
    cairo_pattern_t* p = horizontal ? cairo_pattern_create_linear(0, y, 0, y + h)
                                    : cairo_pattern_create_linear(x, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.18, 0.1, 0.05, 0.88);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.3, 0.17, 0.08, 0.92);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.18, 0.1, 0.05, 0.88);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The offsets are 0 and the band's thickness less the 6-unit edge, so both strips lie inside
    // the band. For the 360-high band the second starts 354 below the first.
    for (double e : {0.0, (horizontal ? h : w) - 6}) {
        if (horizontal)
            cairo_rectangle(cr, x, y + e, w, 6);
        else
            cairo_rectangle(cr, x + e, y, 6, h);
        setColor(cr, palette::kGold);
        cairo_fill(cr);
    }
}

}  // namespace

void addFoodPictures(PictureList& out) {
    const struct {
        const char* folder;
        Doneness d;
    } looks[] = {{"cibi_crudi", Doneness::Raw},
                 {"cibi_cotti", Doneness::Cooked},
                 {"cibi_bruciati", Doneness::Burnt}};
    for (const auto& look : looks) {
        for (int id : kGrillCuts) {
            // Copied because look refers to a local array that no longer exists once the function
            // has returned, while the lambda may run later.
            const Doneness d = look.d;
            out.push_back(
                {std::string("image/gioco/") + look.folder + "/gioco_cibo" + num4(id) + ".png",
                 kCutW, kCutH, [id, d](cairo_t* cr) {
                     cairo_translate(cr, kCutW / 2.0, kCutH / 2.0);
                     drawCut(cr, id, d);
                 }});
        }
    }
    for (int id : {17, 18}) {
        out.push_back(
            {"image/gioco/cibi_crudi/gioco_cibo" + num4(id) + ".png", 190, 150, [id](cairo_t* cr) {
                 cairo_translate(cr, 95, 78);
                 // The buns of meats 5 and 7 have item numbers of their own, 17 and 18. The origin
                 // is at y 78, 3 units below the middle of the 150-high canvas.
                 drawBun(cr, id == 17 ? 5 : 7);
             }});
    }
    for (int id : kSides) {
        int w, h;
        sideSize(id, w, h);
        out.push_back({"image/gioco/cibi_crudi/gioco_cibo" + num4(id) + ".png", w, h,
                       [id, w, h](cairo_t* cr) {
                           cairo_translate(cr, w / 2.0, h / 2.0);
                           drawSide(cr, id);
                       }});
        out.push_back({"image/gioco/cibi_disabilitati/gioco_cibo" + num4(id) + ".png", w, h,
                       [id, w, h](cairo_t* cr) {
                           cairo_save(cr);
                           cairo_translate(cr, w / 2.0, h / 2.0);
                           drawSide(cr, id);
                           // Restored first so that the greying step gets the context without the
                           // shifted origin.
                           cairo_restore(cr);
                           desaturate(cr, 0.7, 0.6);
                       }});
    }
    // Greyed cuts use the carousel look, so items 5 and 7 appear as buns here although cibi_crudi
    // holds their raw cuts.
    for (int id : kGrillCuts) {
        out.push_back({"image/gioco/cibi_disabilitati/gioco_cibo" + num4(id) + ".png", kCutW, kCutH,
                       [id](cairo_t* cr) {
                           drawCarouselMeat(cr, id);
                           desaturate(cr, 0.7, 0.6);
                       }});
        out.push_back({"image/gioco/gioco_scelta1_etichette_testo" + num4(id) + ".png", 170, 44,
                       [id](cairo_t* cr) {
                           // The 162 leaves 4 units free at either side of the 170-wide label.
                           drawText(cr, cutName(id), 85, 22,
                                    {.size = 26, .fill = palette::kInk, .bold = true}, 162);
                       }});
    }
    out.push_back({"image/gioco/gioco_scelta_etichetta.png", 186, 54, [](cairo_t* cr) {
                       panel(cr, 2, 2, 182, 50, 14, palette::kCream, palette::kWood, 4);
                   }});
    out.push_back({"image/gioco/gioco_scelta1.png", 1316, 380,
                   [](cairo_t* cr) { drawCarouselBand(cr, 0, 10, 1316, 360, true); }});
    out.push_back({"image/gioco/gioco_scelta2.png", 240, 640,
                   [](cairo_t* cr) { drawCarouselBand(cr, 10, 0, 220, 640, false); }});
    // Number 2 is absent from the list, so no picture is made for it.
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        out.push_back({"image/gioco/gioco_sblocco" + num4(n) + ".png", 180, 48,
                       [n](cairo_t* cr) { drawUnlockLabel(cr, 180, 48, n); }});
    }

    // Grill-mix board pieces: five columns (cuts 19, 20, 21, 3, 4), three rows of doneness,
    // each drawn on a board-sized canvas at its own slot.
    const int mixCuts[] = {19, 20, 21, 3, 4};
    const Doneness rows[] = {Doneness::Raw, Doneness::Cooked, Doneness::Burnt};
    for (int row = 0; row < 3; ++row) {
        for (int col = 1; col <= 5; ++col) {
            // Numbers run from 1 to 15, row by row. Row 1 with column 3 gives 8, so
            // gioco_grillmix0008.png is cut 21 cooked.
            const int number = row * 5 + col;
            const int cut = mixCuts[col - 1];
            const Doneness d = rows[row];
            out.push_back({"image/gioco/grillmix/gioco_grillmix" + num4(number) + ".png", 340, 250,
                           [col, cut, d](cairo_t* cr) {
                               double x, y;
                               grillMixSlot(col, x, y);
                               // Shifting before scaling keeps the slot offsets in full canvas
                               // units. Column 1 lands at (90, 69); with the scale first, its
                               // offset would shrink to 0.62 as well.
                               cairo_translate(cr, 170 + x, 125 + y);
                               cairo_scale(cr, 0.62, 0.62);
                               drawCut(cr, cut, d);
                           }});
        }
    }

    // Toppings on the side, drawn so that the picture's centre is 35 above the side's.
    for (int k = 1; k <= 5; ++k) {
        out.push_back({"image/gioco/gioco_aggiunte" + num4(k) + ".png", 180, 150, [k](cairo_t* cr) {
                           cairo_translate(cr, 90, 75 + 35);
                           drawTopping(cr, k);
                       }});
    }
    out.push_back({"image/gioco/gioco_scelta3_baffo.png", 420, 420,
                   [](cairo_t* cr) { drawToppingBar(cr, 420, 420); }});
    out.push_back({"image/gioco/gioco_scelta3_bolla0001.png", 96, 96,
                   [](cairo_t* cr) { drawBubble(cr, 96, 96, false); }});
    out.push_back({"image/gioco/gioco_scelta3_bolla0002.png", 96, 96,
                   [](cairo_t* cr) { drawBubble(cr, 96, 96, true); }});
    // Covers the six frames that drawBubbleItem tells apart, the tick included.
    for (int f = 1; f <= 6; ++f) {
        out.push_back({"image/gioco/gioco_scelta3_ogg" + num4(f) + ".png", 72, 72,
                       [f](cairo_t* cr) { drawBubbleItem(cr, 72, 72, f); }});
    }
}

}  // namespace tizzo::assets
