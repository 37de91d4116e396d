// Pictures of the home, challenge and leaderboard pages that the game names.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Adds the login and logout buttons, the challenge choices and the leaderboard boxes with their
// titles to the caller's picture list. As with the home pictures, addMenuPictures only stores
// paths, sizes and callbacks, and painting happens when a callback is run. The challenge choice is
// a single routine with a contest switch, and it places the crossed forks on its panel before the
// texts.
void drawVersusMark(cairo_t* cr, double cx, double cy) {
    // Two crossed forks, the mark of the challenges.
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turning by 0.6 radians to either side makes the forks cross at (cx, cy). The save and
        // restore around each pass keep the second turn from adding to the first.
        cairo_rotate(cr, s * 0.6);
        roundedRect(cr, -6, -10, 12, 70, 5);
        setColor(cr, hex(0xeef1f4));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x3b434c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int k = -1; k <= 1; ++k) {
            // The tines start at x -12, -3 and 6 and are 6 wide, so 3 units separate neighbours
            // and the group is centred on the handle.
            roundedRect(cr, k * 9 - 3, -52, 6, 40, 3);
        }
        roundedRect(cr, -14, -20, 28, 12, 4);
        setColor(cr, hex(0xeef1f4));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x3b434c));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// Only the width is used to place things across; the heights 110, 200 and 246 are fixed for a
// picture 290 high and need changing if that does.
void drawChallengeOption(cairo_t* cr, double w, double h, bool contest) {
    panel(cr, 3, 3, w - 6, h - 6, 26, contest ? palette::kGold : palette::kFire,
          contest ? palette::kGoldDark : palette::kFireDark, 6);
    drawVersusMark(cr, w / 2, 110);
    drawText(cr, "SFIDE", w / 2, 200,
             {.size = 48,
              .fill = {1, 1, 1},
              .bold = true,
              .outline = 3,
              .outlineColor = contest ? palette::kGoldDark : palette::kFireDark},
             w - 30);
    drawText(cr, contest ? "Sfida e vinci premi!" : "Sfida un amico!", w / 2, 246,
             {.size = 21, .fill = {1, 1, 1}, .bold = true}, w - 30);
    if (contest) {
        cairo_save(cr);
        // Moving the origin to the ribbon's middle before turning lets the band and its text share
        // one tilt, both centred on (0, 0).
        cairo_translate(cr, w - 56, 40);
        cairo_rotate(cr, 0.5);
        roundedRect(cr, -70, -16, 140, 32, 6);
        setColor(cr, palette::kRed);
        cairo_fill(cr);
        drawText(cr, "CONCORSO", 0, 0, {.size = 18, .fill = {1, 1, 1}, .bold = true});
        cairo_restore(cr);
    }
}

}  // namespace

void addMenuPictures(PictureList& out) {
    out.push_back({"image/home/home_login.png", 170, 68, [](cairo_t* cr) {
                       drawIconButton(cr, 170, 68, palette::kGreen, palette::kGreenDark, "ACCEDI",
                                      24, iconUser);
                   }});
    // Same size and icon as the login picture, so either can stand in the same place.
    out.push_back({"image/home/home_logout.png", 170, 68, [](cairo_t* cr) {
                       drawIconButton(cr, 170, 68, palette::kRed, palette::kRedDark, "ESCI", 24,
                                      iconUser);
                   }});
    out.push_back({"image/sfide/sfide_scelta0002.png", 270, 290,
                   [](cairo_t* cr) { drawChallengeOption(cr, 270, 290, false); }});
    out.push_back({"image/sfide/sfide_scelta0003.png", 270, 290,
                   [](cairo_t* cr) { drawChallengeOption(cr, 270, 290, true); }});
    out.push_back({"image/sfide/sfide_tasti_lato0001.png", 230, 80, [](cairo_t* cr) {
                       drawButton(cr, 230, 80, palette::kFire, palette::kFireDark, "NUOVA SFIDA",
                                  26);
                   }});
    // Differs from the frame before it only in its duller colours; label, type size and dimensions
    // must stay equal for the two to be interchangeable.
    out.push_back({"image/sfide/sfide_tasti_lato0002.png", 230, 80, [](cairo_t* cr) {
                       drawButton(cr, 230, 80, hex(0x7a6a5a), hex(0x3a2e24), "NUOVA SFIDA", 26);
                   }});
    const char* titles[] = {"CLASSIFICA GENERALE", "CLASSIFICA CONCORSO", "CONCORSO GRILL MIX"};
    for (int v = 1; v <= 3; ++v) {
        out.push_back(
            {"image/altre/altre_box_classifica" + num4(v) + ".png", 820, 480, [v](cairo_t* cr) {
                 const Rgb face = v == 1 ? palette::kWood : v == 2 ? palette::kRed : palette::kGold;
                 const Rgb border = v == 1   ? palette::kWoodDark
                                    : v == 2 ? palette::kRedDark
                                             : palette::kGoldDark;
                 drawBoardBox(cr, 820, 480, face, border, hex(0x1a0e06));
             }});
        // Capturing titles copies the array of pointers into the callback, and the literals they
        // point to live for the whole run. Since v counts from 1, it is lowered by one here: v = 3
        // picks the last title.
        out.push_back({"image/altre/altre_testoboxclassifica" + num4(v) + ".png", 640, 70,
                       [v, titles](cairo_t* cr) {
                           drawTitleText(cr, 640, 70, titles[v - 1], 44, hex(0xffd23f),
                                         palette::kWoodDark);
                       }});
    }
}

}  // namespace tizzo::assets
