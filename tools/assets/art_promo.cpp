// Pictures of the promotions page.
#include <cmath>

#include "art_common.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Wall tiles take the upper 70 percent and planks the rest, meeting at 448 for a height of 640.
void drawPromoWall(cairo_t* cr, double w, double h) {
    drawTiles(cr, 0, 0, w, h * 0.7, 64, hex(0x23463a), hex(0x1c3a30));
    drawWoodPlanks(cr, 0, h * 0.7, w, h * 0.3, palette::kWood, 31);
    // A black veil at 0.3 over the finished scene darkens tiles and planks alike, so it has to
    // come last.
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {0, 0, 0}, 0.3);
    cairo_fill(cr);
}

// Apart from the disc's margin and rim, measures are fractions of s. The disc's radius of s / 2 -
// 2 leaves room for half of the 3-unit rim inside the picture.
void drawMagnifier(cairo_t* cr, double s) {
    ellipse(cr, s / 2, s / 2, s / 2 - 2, s / 2 - 2);
    setColor(cr, palette::kBlue);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kBlueDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    ellipse(cr, s * 0.44, s * 0.44, s * 0.17, s * 0.17);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    // The handle starts near the lens ring's lower right edge. For s = 56 it runs from 31.92 to
    // 41.44 on both axes, and the ring's outer edge on that diagonal is at about 33, so they
    // overlap.
    cairo_move_to(cr, s * 0.57, s * 0.57);
    cairo_line_to(cr, s * 0.74, s * 0.74);
    cairo_set_line_width(cr, s * 0.11);
    cairo_stroke(cr);
}

void drawTimer(cairo_t* cr, double s) {
    // Centred one unit low with radius s / 2 - 3: for s = 40 the rim's outer edge ends at 39.5,
    // still inside the picture.
    ellipse(cr, s / 2, s / 2 + 1, s / 2 - 3, s / 2 - 3);
    setColor(cr, palette::kCream);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFireDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both hands are separate subpaths from the same centre, painted by one stroke. For s = 40
    // they go from (20, 21) to (20, 9.6) and to (28, 24).
    cairo_move_to(cr, s / 2, s / 2 + 1);
    cairo_line_to(cr, s / 2, s * 0.24);
    cairo_move_to(cr, s / 2, s / 2 + 1);
    cairo_line_to(cr, s * 0.7, s * 0.6);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void drawBackArrow(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s / 2 - 4, 0, 2 * M_PI);
    setColor(cr, palette::kFire);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFireDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The chevron is one open path, so its tip gets the round join set below. Two separate lines
    // would meet there by their caps instead.
    cairo_move_to(cr, s * 0.62, s * 0.26);
    cairo_line_to(cr, s * 0.36, s * 0.5);
    cairo_line_to(cr, s * 0.62, s * 0.74);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

// Appends entries of path, width, height and drawing callback; nothing is painted here. A callback
// receives just the context, so the size written inside it has to be kept equal to the one in its
// entry.
void addPromoPictures(PictureList& out) {
    out.push_back({"image/promo/promo_sfondo.png", 1316, 640,
                   [](cairo_t* cr) { drawPromoWall(cr, 1316, 640); }});
    out.push_back({"image/promo/promo_box.png", 980, 510, [](cairo_t* cr) {
                       // An inset of 3 on each side: 3 + 974 + 3 = 980 and 3 + 504 + 3 = 510.
                       panel(cr, 3, 3, 974, 504, 28, palette::kWood, palette::kWoodDark, 6);
                   }});
    out.push_back({"image/promo/promo_titolo.png", 640, 80, [](cairo_t* cr) {
                       drawTitleText(cr, 640, 80, "PROMOZIONI", 52, palette::kGold,
                                     palette::kFireDark);
                   }});
    out.push_back({"image/promo/promo_finestra.png", 880, 400, [](cairo_t* cr) {
                       roundedRect(cr, 0, 0, 880, 400, 16);
                       setColor(cr, hex(0x1a0e06));  // opaque over the panel's gloss
                       cairo_fill(cr);
                   }});
    out.push_back({"image/promo/promo_riga.png", 860, 66, [](cairo_t* cr) {
                       roundedRect(cr, 2, 2, 856, 62, 12);
                       setColor(cr, hex(0x5a3519));
                       cairo_fill_preserve(cr);
                       setColor(cr, palette::kGold, 0.6);
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                   }});
    out.push_back({"image/promo/promo_attiva.png", 170, 52, [](cairo_t* cr) {
                       drawButton(cr, 170, 52, palette::kGreen, palette::kGreenDark, "ATTIVA", 26);
                   }});
    out.push_back(
        {"image/promo/promo_lente.png", 56, 56, [](cairo_t* cr) { drawMagnifier(cr, 56); }});
    out.push_back({"image/promo/promo_timer.png", 40, 40, [](cairo_t* cr) { drawTimer(cr, 40); }});
    // From here the paths lie under image/sfide, though the pictures are added to the same list.
    out.push_back(
        {"image/sfide/sfide_indietro.png", 90, 90, [](cairo_t* cr) { drawBackArrow(cr, 90); }});
    out.push_back({"image/sfide/sfide_regolamento.png", 220, 64, [](cairo_t* cr) {
                       drawButton(cr, 220, 64, palette::kBlue, palette::kBlueDark, "REGOLAMENTO",
                                  24);
                   }});
}

}  // namespace tizzo::assets
