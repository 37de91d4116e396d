// Pictures of the app shell: the flame wipe, the exit pop-up, the banner, the digit
// styles and the help carousel.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "food_art.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Size of the full-screen pictures. Their gradients spell out the centre as (658, 320), half of
// these values, so a change here has to be carried over there.
constexpr int kScreenW = 1316;
constexpr int kScreenH = 640;

// Flame tongues over a solid body; the body's lower part is opaque so that the
// picture, scaled 4.5 times, hides the screen while it rises.
void drawFlames(cairo_t* cr, double w, double h, bool inner) {
    // For a height of 520 the body starts at 260 in the outer flame and at 301.6 in the inner one.
    const double bodyTop = h * (inner ? 0.58 : 0.5);
    // Fixed seeds, one per flame. The numbers are drawn per tongue in the order cx, tip, lean, so
    // reordering those calls changes the shape of the whole picture.
    Rng rng(inner ? 22 : 11);
    const int tongues = inner ? 9 : 7;
    // The first pass lays wide orange tongues and then the body; the second sets narrower yellow
    // tongues on top of both.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < tongues; ++i) {
            const double cx = w * (i + 0.5) / tongues + rng.uniform(-10, 10);
            // Half the width of a tongue as a share of the spacing. In the outer flame tongues are
            // 45.7 apart and about 87 wide in the first pass, so neighbours overlap and close the
            // gaps; in the second they are about 50 wide.
            const double halfW = w / tongues * (pass == 0 ? 0.95 : 0.55);
            // Smaller values are higher up. At a height of 520 the outer flame's first tips lie
            // between 10.4 and 114.4 and its second ones between 114.4 and 197.6; the inner flame
            // shifts both down by 41.6.
            const double tip = h * (pass == 0 ? rng.uniform(0.02, 0.22) : rng.uniform(0.22, 0.38)) +
                               (inner ? h * 0.08 : 0);
            const double lean = rng.uniform(-18, 18);
            cairo_new_path(cr);
            // The base lies 30 units below the body's top. In the first pass the body is painted
            // over it, so no gap shows between tongue and body.
            cairo_move_to(cr, cx - halfW, bodyTop + 30);
            cairo_curve_to(cr, cx - halfW * 0.9, bodyTop - 60, cx + lean - halfW * 0.2, tip + 60,
                           cx + lean, tip);
            cairo_curve_to(cr, cx + lean + halfW * 0.3, tip + 70, cx + halfW * 0.9, bodyTop - 50,
                           cx + halfW, bodyTop + 30);
            cairo_close_path(cr);
            // The gradient follows each tongue from its own tip to its base, so a short tongue
            // shows the same colours as a tall one.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, tip, 0, bodyTop + 30);
            if (pass == 0) {
                cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.35, 0.05, 0.85);
                cairo_pattern_add_color_stop_rgba(p, 0.5, 1.0, 0.5, 0.05, 1);
                cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.3, 0.02, 1);
            } else {
                cairo_pattern_add_color_stop_rgba(p, 0, 1.0, 0.9, 0.3, 0.9);
                cairo_pattern_add_color_stop_rgba(p, 1, 1.0, 0.75, 0.15, 1);
            }
            cairo_set_source(cr, p);
            cairo_fill(cr);
            // The context holds its own reference to the source, so the one from the create call
            // is released here.
            cairo_pattern_destroy(p);
        }
        if (pass == 0) {
            cairo_rectangle(cr, 0, bodyTop, w, h - bodyTop);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, bodyTop, 0, h);
            // Starts with the colour in which the first-pass tongues end, to soften the seam. The
            // stops have no alpha, which is what makes the body opaque.
            cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.3, 0.02);
            cairo_pattern_add_color_stop_rgb(p, 0.35, 0.8, 0.12, 0.03);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.02, 0.0);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    if (inner) {
        // Hot glow in the body of the inner flame.
        cairo_pattern_t* g =
            cairo_pattern_create_radial(w / 2, bodyTop + 30, 10, w / 2, bodyTop + 30, w * 0.6);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.1, 0);
        // The glow fades to nothing at 0.6 of the width, 192 for 320. The rectangle lets it spread
        // at most 80 units above the body's top.
        cairo_rectangle(cr, 0, bodyTop - 80, w, h - bodyTop + 80);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

void drawShadeBand(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.03, 0.02, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 0.06, 0.04, 0.03, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(5);
    for (int i = 0; i < 10; ++i) {
        // Puff centres stay between 15 and 45 percent of the height, 27 to 81 for 180, where the
        // band is still partly see-through.
        const double x = rng.uniform(0, w), y = rng.uniform(h * 0.15, h * 0.45);
        const double r = rng.uniform(20, 40);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.08, 0.07, 0.6);
        // The alpha reaches zero exactly at the radius of the arc filled below, so the puff has no
        // visible edge.
        cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.08, 0.07, 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
}

// The wooden-framed cream card used by every pop-up.
void drawPopupPanel(cairo_t* cr, double w, double h) {
    panel(cr, 4, 4, w - 8, h - 8, 34, palette::kWood, palette::kWoodDark, 7);
    roundedRect(cr, 26, 26, w - 52, h - 58, 22);
    fillVertical(cr, 26, palette::kPaper, h - 32, hex(0xf1e0bf));
    // Traces the card's outline again for the rim; the stroke needs this path in place after the
    // gradient fill.
    roundedRect(cr, 26, 26, w - 52, h - 58, 22);
    cairo_set_line_width(cr, 3);
    setColor(cr, hex(0xc89b62));
    cairo_stroke(cr);
    // A flame mark at the top.
    cairo_save(cr);
    cairo_translate(cr, w / 2, 26);
    cairo_move_to(cr, -22, 10);
    cairo_curve_to(cr, -26, -14, -6, -18, 0, -38);
    cairo_curve_to(cr, 8, -18, 26, -14, 22, 10);
    cairo_close_path(cr);
    fillVertical(cr, -38, hex(0xffd23f), 10, palette::kFire);
    cairo_restore(cr);
}

// Look of one set of digit pictures. The name becomes a folder in the picture's path, and w and h
// are the cell shared by all characters of the set, whatever their own width.
struct DigitStyle {
    const char* name;
    int w, h;
    double size;
    Rgb fill;
    double outline;
    Rgb outlineColor;
};

// Being constexpr, the table needs constant initialisers, the hex colours included.
constexpr DigitStyle kDigitStyles[] = {
    {"tipo1", 20, 28, 27, {1, 1, 1}, 2.2, hex(0x2a1a10)},
    {"tipo2", 18, 26, 25, palette::kInk, 0, {0, 0, 0}},
    {"tipo3", 30, 42, 40, hex(0xffd23f), 3.2, hex(0x3a1a06)},
    {"tipo4", 20, 28, 27, hex(0xff9f1c), 2.2, hex(0x3a1a06)},
};

// Maps a picture's code to its text: 7 gives "7", 11 gives "/". An empty result means a blank
// cell, and the caller tests for it before drawing.
std::string digitChar(int code) {
    if (code <= 9) return std::string(1, static_cast<char>('0' + code));
    switch (code) {
        case 11:
            return "/";
        case 12:
            return ":";
        case 13:
            return "+";
        case 15:
            return "p";
        case 16:
            return "t";
        default:
            return "";  // 14: the full stop and the space share a blank cell
    }
}

// Draws the frame shared by the help pages, centred across the screen: 278 + 760 + 278 = 1316. The
// title sits in the 70 units above the cream card, which spans 205 to 529. The body text is set
// around 477, leaving the upper part of the card to the illustration.
void helpPanel(cairo_t* cr, const std::string& title, const std::string& body) {
    const double x = 278, y = 135, w = 760, h = 420;
    panel(cr, x, y, w, h, 30, palette::kWood, palette::kWoodDark, 7);
    roundedRect(cr, x + 22, y + 70, w - 44, h - 96, 18);
    fillVertical(cr, y + 70, palette::kPaper, y + h - 26, hex(0xf1e0bf));
    drawText(cr, title, x + w / 2, y + 38,
             {.size = 36,
              .fill = hex(0xffd23f),
              .bold = true,
              .outline = 3,
              .outlineColor = palette::kWoodDark},
             w - 60);
    drawLines(cr, body, x + w / 2, y + h - 78, 30,
              {.size = 23, .fill = palette::kInk, .bold = true}, w - 80);
}

void miniTicket(cairo_t* cr, double cx, double cy, int item) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The tilt follows the parity of the item, about 2.9 degrees anticlockwise for odd numbers and
    // 2.3 clockwise for even ones. The paper is drawn around the origin so that it turns about its
    // middle.
    cairo_rotate(cr, (item % 2 ? -0.05 : 0.04));
    roundedRect(cr, -55, -80, 110, 160, 6);
    setColor(cr, palette::kPaper);
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xb89a70));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A nested save, since the icon may be scaled. Its restore returns to the tilted ticket, where
    // the lines below are measured at full size.
    cairo_save(cr);
    cairo_translate(cr, 0, -28);
    // Tested from the highest range down: 27 and above are drinks, 11 to 26 sides, lower numbers
    // cuts. Swapping the first two tests would send drinks to drawSide.
    if (item >= 27) {
        drawDrinkIcon(cr, item);
    } else if (item >= 11) {
        cairo_scale(cr, 0.5, 0.5);
        drawSide(cr, item);
    } else {
        cairo_scale(cr, 0.45, 0.45);
        drawCut(cr, item, Doneness::Cooked);
    }
    cairo_restore(cr);
    for (int i = 0; i < 3; ++i) {
        // Bars standing for text: they share the left edge at -36 and shrink from 72 to 56 to 40.
        cairo_rectangle(cr, -36, 24 + i * 14, 72 - i * 16, 5);
        setColor(cr, hex(0x8a8a8a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws the picture for one help page in screen coordinates that fall on the cream card of
// helpPanel, so the panel has to be painted first. A page outside 1 to 5 draws nothing.
void helpIllustration(cairo_t* cr, int page) {
    cairo_save(cr);
    switch (page) {
        case 1:
            // Centres are 125 apart and tickets 110 wide, which leaves about 15 between them
            // before the tilt. The items cover all three icon kinds: drink, side, cut, side.
            miniTicket(cr, 468, 305, 27);
            miniTicket(cr, 593, 305, 11);
            miniTicket(cr, 718, 305, 1);
            miniTicket(cr, 843, 305, 22);
            break;
        case 2: {
            const Doneness ds[] = {Doneness::Raw, Doneness::Cooked, Doneness::Burnt};
            const char* words[] = {"cruda", "cotta", "bruciata"};
            // The same cut in its three states, at x 470, 660 and 850. The scale is dropped before
            // the word is written, so the text keeps its size.
            for (int i = 0; i < 3; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 470 + i * 190, 290);
                cairo_scale(cr, 0.7, 0.7);
                drawCut(cr, 1, ds[i]);
                cairo_restore(cr);
                drawText(cr, words[i], 470 + i * 190, 352,
                         {.size = 20, .fill = palette::kInk, .bold = true});
            }
            for (int i = 0; i < 2; ++i) {
                // The arrows fall between neighbouring cuts: the first spans x 546 to 572, between
                // the centres at 470 and 660.
                const double ax = 560 + i * 190;
                cairo_move_to(cr, ax - 14, 280);
                cairo_line_to(cr, ax + 12, 290);
                cairo_line_to(cr, ax - 14, 300);
                cairo_close_path(cr);
                setColor(cr, palette::kFire);
                cairo_fill(cr);
            }
            break;
        }
        case 3:
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 540 + i * 240, 300);
                ellipse(cr, 0, 20, 110, 48);
                setColor(cr, hex(0xffffff));
                cairo_fill_preserve(cr);
                setColor(cr, hex(0x9aa0aa));
                cairo_set_line_width(cr, 2);
                cairo_stroke(cr);
                drawSide(cr, i == 0 ? 11 : 16);
                if (i == 1) {
                    cairo_translate(cr, 0, -35);
                    // Counts down so that topping 1 is painted last and lies over the others. The
                    // shift by -35 lifts them from the plate's centre onto the side.
                    for (int t = 4; t >= 1; --t) drawTopping(cr, t);
                }
                cairo_restore(cr);
            }
            break;
        case 4:
            cairo_save(cr);
            cairo_translate(cr, 560, 290);
            cairo_scale(cr, 1.3, 1.3);
            drawDrinkIcon(cr, 27);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 760, 290);
            cairo_scale(cr, 1.3, 1.3);
            drawDrinkIcon(cr, 29);
            cairo_restore(cr);
            break;
        case 5: {
            cairo_save(cr);
            // The button is drawn from its top left corner, so this is a corner, unlike the
            // centres used for the drinks.
            cairo_translate(cr, 470, 260);
            drawIconButton(cr, 170, 76, palette::kGreen, palette::kGreenDark, "SERVI", 28,
                           iconPlay);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 680, 260);
            drawIconButton(cr, 190, 76, palette::kRed, palette::kRedDark, "CESTINO", 26, iconBin);
            cairo_restore(cr);
        } break;
        default:
            break;
    }
    cairo_restore(cr);
}

}  // namespace

// Appends the shell's pictures to the list without drawing them. Callbacks that need loop values
// or local arrays copy them, because they are kept after this function has returned.
void addShellPictures(PictureList& out) {
    out.push_back({"image/stacco_fiamma1.png", 320, 520,
                   [](cairo_t* cr) { drawFlames(cr, 320, 520, false); }});
    out.push_back({"image/stacco_fiamma2.png", 320, 520,
                   [](cairo_t* cr) { drawFlames(cr, 320, 520, true); }});
    out.push_back(
        {"image/stacco_sfuma.png", 320, 180, [](cairo_t* cr) { drawShadeBand(cr, 320, 180); }});
    out.push_back({"image/stacco.png", kScreenW, kScreenH, [](cairo_t* cr) {
                       setColor(cr, {0, 0, 0});
                       // Painting needs no path: it covers the whole picture, whatever its size.
                       cairo_paint(cr);
                   }});

    out.push_back(
        {"image/gioco/gioco_pop.png", 700, 420, [](cairo_t* cr) { drawPopupPanel(cr, 700, 420); }});
    out.push_back({"image/altre/altre_testo_uscita.png", 560, 90, [](cairo_t* cr) {
                       drawLines(cr, "Vuoi davvero uscire\ndal gioco?", 280, 45, 40,
                                 {.size = 34, .fill = palette::kInk, .bold = true}, 540);
                   }});
    out.push_back({"image/altre/altre_tasti_esci0001.png", 200, 90, [](cairo_t* cr) {
                       drawButton(cr, 200, 90, palette::kGreen, palette::kGreenDark, "SÌ", 40);
                   }});
    out.push_back({"image/altre/altre_tasti_esci0002.png", 200, 90, [](cairo_t* cr) {
                       drawButton(cr, 200, 90, palette::kRed, palette::kRedDark, "NO", 40);
                   }});
    // The desktop's alert buttons carry their label as a text of the game: blank here; the
    // second has the keyboard's focus, a gold rim round a lighter face.
    out.push_back({"image/altre/altre_tasto_avviso0001.png", 240, 80, [](cairo_t* cr) {
                       panel(cr, 6, 6, 228, 68, 20, palette::kFire, palette::kFireDark, 4);
                   }});
    out.push_back({"image/altre/altre_tasto_avviso0002.png", 240, 80, [](cairo_t* cr) {
                       // The gold panel starts at 1 and the face at 6, so 5 units of gold remain
                       // visible. The face has the same place and size as in the unfocused
                       // picture, so it does not shift when the focus moves.
                       panel(cr, 1, 1, 238, 78, 24, palette::kGold, palette::kGoldDark, 3);
                       panel(cr, 6, 6, 228, 68, 20, shade(palette::kFire, 1.15),
                             palette::kFireDark, 4);
                   }});
    out.push_back({"image/home_notifica.png", 900, 90, [](cairo_t* cr) {
                       panel(cr, 4, 4, 892, 82, 30, hex(0xe0552a), hex(0x7a220c), 5);
                       cairo_save(cr);
                       cairo_translate(cr, 48, 45);
                       iconUser(cr, 40);
                       cairo_restore(cr);
                   }});

    for (const DigitStyle& s : kDigitStyles) {
        for (int code = 0; code <= 16; ++code) {
            // Code 10 has no picture, so each style yields 16 files and the four styles 64.
            if (code == 10) continue;
            out.push_back({std::string("image/numeri/") + s.name + "/numero_" + num4(code) + ".png",
                           s.w, s.h, [s, code](cairo_t* cr) {
                               const std::string c = digitChar(code);
                               // Code 14 still gets its entry and size in the list; its callback
                               // simply leaves the canvas as it found it.
                               if (c.empty()) return;
                               // Dividing by 2.0 avoids integer division, which would put the text
                               // half a unit off in a cell of odd width.
                               drawText(cr, c, s.w / 2.0, s.h / 2.0,
                                        {.size = s.size,
                                         .fill = s.fill,
                                         .bold = true,
                                         .outline = s.outline,
                                         .outlineColor = s.outlineColor},
                                        s.w);
                           }});
        }
    }

    out.push_back({"image/gioco/gioco_pop_oscura_help.png", kScreenW, kScreenH, [](cairo_t* cr) {
                       setColor(cr, {0, 0, 0}, 0.78);
                       cairo_paint(cr);
                   }});
    out.push_back({"image/sfumatura.png", kScreenW, kScreenH, [](cairo_t* cr) {
                       cairo_pattern_t* g =
                           cairo_pattern_create_radial(658, 320, 220, 658, 320, 760);
                       // Clear up to 220 from the centre, then darker outwards. The corners are
                       // about 732 away, short of the outer radius of 760, so they reach an alpha
                       // of roughly 0.71 and not the full 0.75.
                       cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
                       cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.75);
                       cairo_set_source(cr, g);
                       cairo_paint(cr);
                       cairo_pattern_destroy(g);
                   }});
    const char* titles[] = {"1. GLI ORDINI", "2. LA GRIGLIA", "3. CONTORNI E DOLCI", "4. LE BIBITE",
                            "5. SERVI!"};
    // In step with the titles above. A further page needs an entry in both arrays, a higher loop
    // limit and its own case in helpIllustration.
    const char* bodies[] = {
        "Ogni cliente ordina carne, contorni e bibita.\nLeggi i biglietti in alto a sinistra.",
        "Tocca la griglia e scegli il taglio. Toglilo al punto\ngiusto: al sangue, media o ben "
        "cotta.",
        "Tocca un piatto e scegli il contorno o il dolce.\nPer patate e cheesecake scegli le "
        "aggiunte.",
        "Tocca la spina giusta per versare e ritocca per\nfermare: il bicchiere deve essere pieno!",
        "Premi SERVI quando l'ordine è pronto.\nIl CESTINO butta via tutto. Veloce, il tempo "
        "corre!"};
    for (int i = 1; i <= 5; ++i) {
        // Capturing the arrays copies their pointers; the string literals they point to last for
        // the whole program.
        out.push_back({"image/gioco/gioco_help" + num4(i) + ".png", kScreenW, kScreenH,
                       [i, titles, bodies](cairo_t* cr) {
                           helpPanel(cr, titles[i - 1], bodies[i - 1]);
                           helpIllustration(cr, i);
                       }});
    }
    out.push_back({"image/gioco/gioco_help_pallini_schermate0001.png", 22, 22, [](cairo_t* cr) {
                       ellipse(cr, 11, 11, 8, 8);
                       setColor(cr, hex(0x9a9a9a));
                       cairo_fill_preserve(cr);
                       setColor(cr, {1, 1, 1}, 0.8);
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                   }});
    out.push_back({"image/gioco/gioco_help_pallini_schermate0002.png", 22, 22, [](cairo_t* cr) {
                       // Larger than the grey dot, yet the outline still fits: 9.5 plus half the
                       // line width is 10.5, within the 11 available.
                       ellipse(cr, 11, 11, 9.5, 9.5);
                       setColor(cr, palette::kFire);
                       cairo_fill_preserve(cr);
                       setColor(cr, {1, 1, 1});
                       cairo_set_line_width(cr, 2);
                       cairo_stroke(cr);
                   }});
    // Centred 80 units from the right edge, so it must stay under 160 wide.
    out.push_back({"image/gioco/gioco_help_avanti.png", 144, 80, [](cairo_t* cr) {
                       drawIconButton(cr, 144, 80, palette::kGreen, palette::kGreenDark, "AVANTI",
                                      21, iconPlay);
                   }});
    out.push_back({"image/gioco/gioco_help_sfondo.png", kScreenW, kScreenH, [](cairo_t* cr) {
                       drawTiles(cr, 0, 0, kScreenW, kScreenH, 64, hex(0xf3e3c3), hex(0xe9d2a8));
                       cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
                       cairo_pattern_t* g =
                           cairo_pattern_create_radial(658, 320, 200, 658, 320, 760);
                       // Warms the tiles slightly in the middle and darkens them towards the
                       // corners. The title comes after this fill so that the tint does not dull
                       // it.
                       cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.1, 0, 0.05);
                       cairo_pattern_add_color_stop_rgba(g, 1, 0.2, 0.05, 0, 0.55);
                       cairo_set_source(cr, g);
                       cairo_fill(cr);
                       cairo_pattern_destroy(g);
                       drawText(cr, "COME SI GIOCA", 658, 62,
                                {.size = 46,
                                 .fill = hex(0xffd23f),
                                 .bold = true,
                                 .outline = 4,
                                 .outlineColor = palette::kWoodDark,
                                 .shadow = 4});
                   }});
}

}  // namespace tizzo::assets
