// Pictures of the order tickets: the ticket paper (with the grill-mix step counter)
// and the 32 item pictures drawn on it.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// The ticket is centred at y 170 with its item picture 110 above the centre; the paper
// ends at 280 so the grill below stays in view, the rest of the canvas is transparent.
constexpr int kTicketW = 124, kTicketH = 316;
constexpr double kPaperBottom = 268;
constexpr int kItemW = 100, kItemH = 84;

void drawTicket(cairo_t* cr, int frame) {
    const double w = kTicketW, h = kPaperBottom;
    // Paper with a zigzag torn bottom edge, over its own shadow.
    const auto paper = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, 4 + dx, 8 + dy);
        cairo_line_to(cr, w - 4 + dx, 8 + dy);
        cairo_line_to(cr, w - 4 + dx, h - 12 + dy);
        for (int i = 0; i <= 12; ++i)
            cairo_line_to(cr, w - 4 - i * (w - 8) / 12 + dx, h - ((i % 2) ? 4 : 12) + dy);
        cairo_close_path(cr);
    };
    paper(2, 2);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    paper(0, -2);
    fillVertical(cr, 8, hex(0xfffdf5), h, hex(0xf1e9d2), true);
    setColor(cr, hex(0xc8b890));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Faint ruled lines for the text.
    cairo_set_line_width(cr, 1);
    for (double y = 150; y < h - 34; y += 18) {
        cairo_move_to(cr, 12, y);
        cairo_line_to(cr, w - 12, y);
    }
    setColor(cr, hex(0x9ec3e0), 0.45);
    cairo_stroke(cr);
    // Clip at the top that holds the ticket on the rail.
    roundedRect(cr, w / 2 - 22, 0, 44, 18, 4);
    fillVertical(cr, 0, hex(0xe8edf1), 18, hex(0x6a737c));
    if (frame <= 4) {
        // Grill-mix step counter: steps done in green, the current one outlined.
        for (int i = 0; i < 4; ++i) {
            const double x = 18 + i * 24;
            roundedRect(cr, x, h - 30, 18, 18, 4);
            if (i < frame - 1) {
                setColor(cr, palette::kGreen);
                cairo_fill_preserve(cr);
                setColor(cr, palette::kGreenDark);
            } else if (i == frame - 1) {
                setColor(cr, hex(0xffe2b0));
                cairo_fill_preserve(cr);
                setColor(cr, palette::kFire);
            } else {
                setColor(cr, hex(0xffffff));
                cairo_fill_preserve(cr);
                setColor(cr, hex(0x9a9a9a));
            }
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
}

void drawItem(cairo_t* cr, int frame) {
    cairo_translate(cr, kItemW / 2.0, kItemH / 2.0);
    if (frame == 5 || frame == 7) {
        cairo_scale(cr, 0.5, 0.5);
        drawBun(cr, frame);
    } else if ((frame >= 1 && frame <= 9) || frame == 21) {
        cairo_scale(cr, 0.42, 0.42);
        drawCut(cr, frame, Doneness::Cooked);
    } else if (frame == 10) {
        // Not used by any order: a plain plate with cutlery.
        ellipse(cr, 0, 4, 34, 26);
        setColor(cr, {1, 1, 1});
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x8a939c));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -44, -24);
        cairo_line_to(cr, -44, 30);
        cairo_move_to(cr, 44, -24);
        cairo_line_to(cr, 44, 30);
        cairo_stroke(cr);
    } else if (frame >= 11 && frame <= 15) {
        cairo_scale(cr, 0.52, 0.52);
        drawSide(cr, frame);
    } else if (frame >= 16 && frame <= 19) {
        cairo_scale(cr, 0.52, 0.52);
        drawSide(cr, 16);
        cairo_translate(cr, 0, 0);
        drawTopping(cr, frame - 15);
    } else if (frame == 20) {
        cairo_scale(cr, 0.52, 0.52);
        drawSide(cr, 24);
        drawTopping(cr, 5);
    } else if (frame >= 22 && frame <= 26) {
        const double s = frame == 25 ? 0.42 : 0.52;
        cairo_scale(cr, s, s);
        drawSide(cr, frame);
    } else if (frame >= 27 && frame <= 29) {
        cairo_scale(cr, 0.85, 0.85);
        drawDrinkIcon(cr, frame);
    } else if (frame == 30 || frame == 31) {
        cairo_save(cr);
        cairo_translate(cr, -22, 2);
        cairo_scale(cr, 0.78, 0.78);
        drawDrinkIcon(cr, frame == 31 ? 27 : 29);
        cairo_restore(cr);
        cairo_translate(cr, 22, 2);
        cairo_scale(cr, 0.78, 0.78);
        if (frame == 31)
            drawDrinkIcon(cr, 28);
        else
            drawDrinkIcon(cr, 27, false);
    } else if (frame == 32) {
        cairo_scale(cr, 0.46, 0.46);
        drawGrillMixDish(cr);
    }
}

}  // namespace

void addOrderPictures(PictureList& out) {
    for (int f = 1; f <= 5; ++f) {
        out.push_back({"image/gioco/gioco_ordine_biglietto" + num4(f) + ".png", kTicketW, kTicketH,
                       [f](cairo_t* cr) { drawTicket(cr, f); }});
    }
    for (int f = 1; f <= 32; ++f) {
        out.push_back({"image/gioco/ordine/gioco_elementi_ordine" + num4(f) + ".png", kItemW,
                       kItemH, [f](cairo_t* cr) { drawItem(cr, f); }});
    }
}

}  // namespace tizzo::assets
