// Pictures of the result pages: backgrounds, the cook, the menu card, the bill with
// its labels, the speech bubble and its texts, and the navigation buttons.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "art_people.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Paints a 1316 x 640 scene from the back forwards: wall, rays, windows, floor, rail, bunting. The
// won flag switches the colours and adds rays and bunting; without it the windows turn dark and
// get rain.
void drawDiningRoom(cairo_t* cr, bool won) {
    const Rgb wall = won ? hex(0xc8552a) : hex(0x4a5a6e);
    cairo_rectangle(cr, 0, 0, 1316, 440);
    fillVertical(cr, 0, shade(wall, 1.15), 440, shade(wall, 0.8));
    if (won) {
        // Rays behind the centre.
        cairo_save(cr);
        cairo_translate(cr, 658, 300);
        // Steps of two over 24 sectors of 15 degrees give 12 rays with equal gaps. The radius of
        // 900 exceeds the 723 or so from the centre to the wall's upper corners, so the rays run
        // off the picture; the floor later covers what falls below 440.
        for (int i = 0; i < 24; i += 2) {
            // The arc joins itself to the current point, so starting at the centre makes a wedge
            // instead of a bare arc.
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 900, i * M_PI / 12, (i + 1) * M_PI / 12);
            cairo_close_path(cr);
        }
        setColor(cr, hex(0xffd27a), 0.12);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Windows.
    for (double x : {150.0, 1016.0}) {
        // The two x values mirror each other: the left window starts 150 from the left edge and
        // the right one ends at 1166, 150 from the right edge.
        roundedRect(cr, x, 70, 150, 210, 10);
        fillVertical(cr, 70, won ? hex(0x8fd0f0) : hex(0x28324a), 280,
                     won ? hex(0xdff2fb) : hex(0x3e4a66), true);
        setColor(cr, hex(0x4e2f14));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 75, 70);
        cairo_line_to(cr, x + 75, 280);
        cairo_move_to(cr, x, 175);
        cairo_line_to(cr, x + 150, 175);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        if (!won) {
            // Seeded with the window's x, 150 or 1016: the seeds are fixed between runs but differ
            // between the two panes.
            Rng rng(static_cast<std::uint32_t>(x));
            cairo_set_line_width(cr, 1.5);
            for (int i = 0; i < 18; ++i) {
                // The ranges keep the slanted streaks within the pane. The leftmost end is x + 4
                // and the lowest is 78 + 180 + 14 = 272, above the sill at 280.
                const double rx = x + rng.uniform(8, 142), ry = 78 + rng.uniform(0, 180);
                cairo_move_to(cr, rx, ry);
                cairo_line_to(cr, rx - 4, ry + 14);
            }
            setColor(cr, hex(0x9ab0d0), 0.6);
            cairo_stroke(cr);
        }
    }
    // Wainscoting and floor.
    drawWoodPlanks(cr, 0, 440, 1316, 200, won ? hex(0x8b5a2b) : hex(0x5a4a3e), 9);
    // The rail spans 430 to 444 and hides the seam between wall and planks at 440.
    cairo_rectangle(cr, 0, 430, 1316, 14);
    fillVertical(cr, 430, hex(0xd6a46a), 444, hex(0x5e3a18));
    if (won) {
        // Bunting across the top.
        const Rgb flags[] = {palette::kGold, palette::kGreen, hex(0xffffff), palette::kRed};
        cairo_move_to(cr, 0, 20);
        cairo_curve_to(cr, 400, 70, 916, 70, 1316, 20);
        setColor(cr, hex(0x3a2a1a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < 26; ++i) {
            // Half steps centre each flag in its share of the width: the first is at about x 25,
            // the next ones 50.6 apart, with flags 36 wide.
            const double t = (i + 0.5) / 26;
            const double x = t * 1316;
            // A sine stands in for the sag of the cord. At mid-width the cord hangs at 57.5 and
            // the flag starts at 20 + 37.5 + 4 = 61.5, four units below it.
            const double y = 20 + 50 * std::sin(t * M_PI) * 0.75 + 4;
            cairo_move_to(cr, x - 18, y);
            cairo_line_to(cr, x + 18, y);
            cairo_line_to(cr, x, y + 34);
            cairo_close_path(cr);
            setColor(cr, flags[i % 4]);
            cairo_fill(cr);
        }
    }
}

// The frame must be 1, 2 or 3, since frame - 1 indexes the titles. Frames 1 and 2 share the list
// of cuts and differ in title and closing line; frame 3 shows a single dish and returns early.
void drawMenuCard(cairo_t* cr, int frame) {
    const double w = 270, h = 420;
    panel(cr, 2, 2, w - 4, h - 4, 16, palette::kWoodDark, hex(0x2a180a), 6);
    roundedRect(cr, 18, 18, w - 36, h - 40, 10);
    fillVertical(cr, 18, palette::kPaper, h - 22, hex(0xeedcb8));
    const char* titles[] = {"MENÙ\nCLASSICO", "MENÙ\nSFIDA", "MENÙ\nGRILL MIX"};
    drawLines(cr, titles[frame - 1], w / 2, 66, 36,
              {.size = 32, .fill = palette::kFireDark, .bold = true}, w - 50);
    cairo_move_to(cr, 40, 114);
    cairo_line_to(cr, w - 40, 114);
    setColor(cr, hex(0xc89b62));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (frame == 3) {
        cairo_save(cr);
        cairo_translate(cr, w / 2, 210);
        drawGrillMixDish(cr);
        cairo_restore(cr);
        drawLines(cr, "Spiedino, pancetta,\ncoscette e salsiccia", w / 2, 320, 26,
                  {.size = 19, .fill = palette::kInk, .bold = false}, w - 50);
        return;
    }
    // Parallel to the names below: the same index picks the cut to draw and its label, so both
    // arrays must keep the same order.
    const int cuts[] = {1, 2, 3};
    const char* names[] = {"Bistecca", "Hamburger", "Salsiccia"};
    for (int i = 0; i < 3; ++i) {
        const double y = 160 + i * 72;
        cairo_save(cr);
        // Translating before scaling keeps the position in card units. The restore drops the 0.3
        // scale before the name is written.
        cairo_translate(cr, 72, y);
        cairo_scale(cr, 0.3, 0.3);
        drawCut(cr, cuts[i], Doneness::Cooked);
        cairo_restore(cr);
        drawText(cr, names[i], 130, y,
                 {.size = 21, .fill = palette::kInk, .bold = true, .align = Align::Left}, 120);
    }
    drawText(cr, frame == 2 ? "Sfida i tuoi amici!" : "...e tanto altro!", w / 2, 376,
             {.size = 18, .fill = palette::kFireDark, .bold = false}, w - 50);
}

// The bill, centred on the screen (658, 320): its labels sit above the numbers that
// the result pages write at fixed heights. It stands clear of the speech bubble above it
// (whose body ends at 93) and of the buttons below it (from 558).
constexpr int kBillW = 340, kBillH = 430;
void drawBill(cairo_t* cr, int frame) {
    const double w = kBillW, h = kBillH, top = 320 - h / 2;
    // Turns a height on the screen into one on the bill. The bill's top is at 320 - 215 = 105, so
    // the label for 157 is drawn at 52.
    const auto screenY = [top](double y) { return y - top; };
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 12);
    // Seventeen points 20.5 apart make the torn edge. Even ones stay at 12 and odd ones rise to 4,
    // so both ends meet the straight sides at 12; the loop for the bottom edge runs backwards to
    // keep the outline continuous.
    for (int i = 0; i <= 16; ++i) cairo_line_to(cr, 6 + i * (w - 12) / 16, (i % 2) ? 4 : 12);
    cairo_line_to(cr, w - 6, h - 12);
    for (int i = 16; i >= 0; --i) cairo_line_to(cr, 6 + i * (w - 12) / 16, h - ((i % 2) ? 4 : 12));
    cairo_close_path(cr);
    fillVertical(cr, 0, hex(0xfffef8), h, hex(0xf0ead8), true);
    setColor(cr, hex(0xb8a880));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    const TextStyle label = {.size = 22, .fill = hex(0x7a6a5a), .bold = true};
    const auto dashed = [&](double y) {
        const double dash[] = {6, 5};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, w - 28, y);
        setColor(cr, hex(0xb8a880));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // The dash pattern belongs to the graphics state and would outlast this stroke, so the
        // solid line is set again.
        cairo_set_dash(cr, nullptr, 0, 0);
    };
    if (frame == 1) {
        // A copy, so that the shared label style keeps its own alignment. The word ends at x 240
        // and leaves the paper to its right free.
        TextStyle left = label;
        left.align = Align::Right;
        drawText(cr, "LIVELLO", 240, screenY(157), left);
        dashed(screenY(200));
        drawText(cr, "CLIENTI SERVITI", w / 2, screenY(258), label);
        dashed(screenY(345));
        drawText(cr, "PUNTEGGIO", w / 2, screenY(392), label);
    } else if (frame == 2) {
        // The heading takes space at the top, so the rest stands higher than in frame 1: customers
        // at 228 instead of 258, score at 367 instead of 392.
        drawText(cr, "IL TUO CONTO", w / 2, screenY(170),
                 {.size = 26, .fill = palette::kInk, .bold = true});
        drawText(cr, "CLIENTI SERVITI", w / 2, screenY(228), label);
        dashed(screenY(318));
        drawText(cr, "PUNTEGGIO", w / 2, screenY(367), label);
    } else {
        drawText(cr, "GRILL MIX", w / 2, screenY(200),
                 {.size = 34, .fill = palette::kFireDark, .bold = true});
        dashed(screenY(250));
        drawText(cr, "PUNTEGGIO", w / 2, screenY(392), label);
    }
    dashed(screenY(478));
    drawText(cr, "Grazie e arrivederci!", w / 2, screenY(505),
             {.size = 20, .fill = palette::kInk, .bold = false});
}

// The bubble stands centred at (658, 90): its body holds the text line at 55 and ends above
// the bill; the tail, right of the bill, points down at the cook.
constexpr int kBubbleW = 600, kBubbleH = 150;
// The body spans 4 to 78 in the picture. With the picture's top at 90 - 75 = 15 on the screen,
// that gives the lower edge at 93.
constexpr double kBubbleBody = 74;
void drawBubbleShape(cairo_t* cr, double w, double h) {
    const double bodyH = kBubbleBody;
    roundedRect(cr, 4, 4, w - 8, bodyH, 30);
    // The tail is a second subpath, filled and stroked together with the body. Its base runs from
    // x 480 to 530 at y 74, slightly inside the body, and its tip is at (570, 146).
    cairo_move_to(cr, w - 120, bodyH);
    cairo_line_to(cr, w - 30, h - 4);
    cairo_line_to(cr, w - 70, bodyH);
    cairo_close_path(cr);
    setColor(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // White over the outlines inside: the body's edge where the tail joins it.
    roundedRect(cr, 12, 12, w - 24, bodyH - 16, 24);
    // Covers x 492 to 528 and y 68 to 81. That takes in the body's edge at 78 and the tail's own
    // closing line at 74, while staying between the tail's slanted sides.
    cairo_rectangle(cr, w - 108, bodyH - 6, 36, 13);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

// Tiers 1 to 10 have their own line; other values get the invitation to log in. The picture loop
// uses this by asking for tier 11.
const char* tierText(int tier) {
    switch (tier) {
        case 1:
            return "Ce l'hai fatta, per un pelo!";
        case 2:
            return "Livello superato!";
        case 3:
            return "Bel lavoro, quasi perfetto!";
        case 4:
            return "Servizio perfetto!";
        case 5:
            return "Ottimo! Un cliente in più!";
        case 6:
            return "Grande! Clienti felici!";
        case 7:
            return "Che ritmo in cucina!";
        case 8:
            return "Un maestro della griglia!";
        case 9:
            return "Fuoco e fiamme!";
        case 10:
            return "Sei un vero Fumaro!";
        default:
            return "Accedi per salvare i tuoi punti!";
    }
}

}  // namespace

void addResultPictures(PictureList& out) {
    for (int group = 1; group <= 3; ++group) {
        for (int variant = 1; variant <= 2; ++variant) {
            // The file name gives the group first and the variant second, whereas drawCook takes
            // the variant first and the group as its mood. Both are captured by value because the
            // callback outlives the loop.
            out.push_back(
                {"image/finale/finale_omino" + num4(group) + "_" + std::to_string(variant) + ".png",
                 320, 480, [group, variant](cairo_t* cr) { drawCook(cr, variant, group); }});
        }
    }
    out.push_back({"image/finale/finale_sfondi0001.png", 1316, 640,
                   [](cairo_t* cr) { drawDiningRoom(cr, true); }});
    out.push_back({"image/finale/finale_sfondi0002.png", 1316, 640,
                   [](cairo_t* cr) { drawDiningRoom(cr, false); }});
    for (int f = 1; f <= 3; ++f) {
        out.push_back({"image/finale/finale_menu" + num4(f) + ".png", 270, 420,
                       [f](cairo_t* cr) { drawMenuCard(cr, f); }});
        out.push_back({"image/finale/finale_conto" + num4(f) + ".png", kBillW, kBillH,
                       [f](cairo_t* cr) { drawBill(cr, f); }});
    }
    out.push_back({"image/finale/finale_fumetto.png", kBubbleW, kBubbleH,
                   [](cairo_t* cr) { drawBubbleShape(cr, kBubbleW, kBubbleH); }});
    for (int tier = 1; tier <= 11; ++tier) {
        out.push_back(
            {"image/finale/finale_testi_ok" + num4(tier) + ".png", 540, 56, [tier](cairo_t* cr) {
                 drawText(cr, tierText(tier), 270, 28,
                          {.size = 34, .fill = palette::kFireDark, .bold = true}, 530);
             }});
    }
    // Shown when the next game is grill mix again (a type-2 contest keeps the mode).
    out.push_back({"image/finale/finale_testokogm.png", 600, 130, [](cairo_t* cr) {
                       drawTitleText(cr, 600, 130, "Grill mix non riuscito!\nRitenta il grill mix.",
                                     38, {1, 1, 1}, palette::kBlueDark, 48);
                   }});
    out.push_back({"image/finale/finale_testoko.png", 600, 130, [](cairo_t* cr) {
                       drawTitleText(cr, 600, 130, "Non ci siamo!\nTroppo pochi clienti serviti.",
                                     38, {1, 1, 1}, palette::kBlueDark, 48);
                   }});
    // The number n goes into the file name and has gaps, so it is stored with each button and not
    // derived from its position.
    const struct {
        int n;
        const char* label;
        Rgb face, border;
        void (*icon)(cairo_t*, double);
    } buttons[] = {
        {3, "GIOCA ANCORA", palette::kGreen, palette::kGreenDark, iconPlay},
        {4, "RIPROVA", palette::kFire, palette::kFireDark, iconRetry},
        {5, "HOME", palette::kBlue, palette::kBlueDark, iconHome},
        {7, "ACCEDI", palette::kGold, palette::kGoldDark, iconUser},
        {8, "GRILL MIX!", palette::kRed, palette::kRedDark, iconPlay},
        {9, "NUOVO GRILL MIX", palette::kRed, palette::kRedDark, iconPlay},
    };
    for (const auto& b : buttons) {
        // Captures a copy of the row: the table is local to this function, while the callback is
        // kept in the list.
        out.push_back(
            {"image/navigazione/navigazione_tasti" + num4(b.n) + ".png", 290, 84, [b](cairo_t* cr) {
                 drawIconButton(cr, 290, 84, b.face, b.border, b.label, 28, b.icon);
             }});
    }
}

}  // namespace tizzo::assets
