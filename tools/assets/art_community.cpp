// Pictures of the challenge pages and the challenge leaderboard.
#include <cmath>
#include <string>

#include "art_common.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Builds the pictures of the challenge leaderboard, the challenge page and the result screen by
// appending entries to a PictureList. An entry joins a file path and a canvas size to a lambda
// that paints it, so building the list draws nothing by itself. Helpers paint the parts that
// recur, such as the tiled background, the list box and the won or lost icon. The link between
// path, size and painting is kept by hand: lambdas repeat the canvas size as plain numbers, and
// numbered file names choose their text or colours by index, so these have to change together.
constexpr double kW = 1316, kH = 640;

// The tiles take y 0 to 470 and the planks the remaining 170, which together make kH. The black
// veil at 0.25 goes on last so that it dims wall and counter alike; drawn earlier it would be
// hidden under them.
void drawKitchenWall(cairo_t* cr, Rgb a, Rgb b) {
    drawTiles(cr, 0, 0, kW, 470, 64, a, b);
    drawWoodPlanks(cr, 0, 470, kW, 170, palette::kWood, 21);
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
}

// A plain box with a darker inset window, for the challenge lists.
void drawListBox(cairo_t* cr, double w, double h, double insetTop) {
    panel(cr, 3, 3, w - 6, h - 6, 28, palette::kWood, palette::kWoodDark, 6);
    // The window keeps 22 units clear at both sides and at the bottom, whatever insetTop is. For
    // the 820 by 460 box with insetTop 28 it is 776 wide and 410 high, ending at y 438.
    roundedRect(cr, 22, insetTop, w - 44, h - insetTop - 22, 16);
    setColor(cr, hex(0x1a0e06));  // opaque: the panel's gloss stays behind the rows
    cairo_fill(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y, double size, Rgb fill,
           Align align = Align::Center) {
    drawText(cr, text, x, y, {.size = size, .fill = fill, .bold = true, .align = align});
}

// The disc and the mark scale with s, but the 3-unit margin and the line widths are fixed. At s =
// 48 the radius is 21 and at s = 130 it is 62, so the larger icon has a relatively thinner mark.
// The 3-wide rim reaches 1.5 beyond the radius and so stays inside the canvas.
void drawResultIcon(cairo_t* cr, double s, bool won) {
    ellipse(cr, s / 2, s / 2, s / 2 - 3, s / 2 - 3);
    setColor(cr, won ? palette::kGreen : palette::kRed);
    // Preserving the path lets the rim below follow the same circle; a plain fill would clear it
    // and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setColor(cr, won ? palette::kGreenDark : palette::kRedDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, {1, 1, 1});
    if (won) {
        // The tick is one open line of two legs. At s = 48 it runs from about (13, 25) down to
        // (21, 33) and up to (35, 16).
        cairo_move_to(cr, s * 0.28, s * 0.52);
        cairo_line_to(cr, s * 0.44, s * 0.68);
        cairo_line_to(cr, s * 0.72, s * 0.34);
    } else {
        cairo_move_to(cr, s * 0.32, s * 0.32);
        cairo_line_to(cr, s * 0.68, s * 0.68);
        // A second move_to starts a separate subpath, so the two bars of the cross are not joined
        // and the one stroke below draws both.
        cairo_move_to(cr, s * 0.68, s * 0.32);
        cairo_line_to(cr, s * 0.32, s * 0.68);
    }
    cairo_stroke(cr);
}

void addChallengeLeaderboard(PictureList& out) {
    out.push_back({"image/altre/altre_sfondo_classifica.png", 1316, 640,
                   [](cairo_t* cr) { drawKitchenWall(cr, hex(0x2f5f8a), hex(0x27507a)); }});
    // The own-entry strip and the row window have fixed places inside drawBoardBox, so only the
    // size and the colours are chosen here.
    out.push_back({"image/altre/altre_box_classificasfide.png", 820, 480, [](cairo_t* cr) {
                       drawBoardBox(cr, 820, 480, palette::kBlue, palette::kBlueDark,
                                    hex(0x0d1a28));
                   }});
    out.push_back({"image/altre/altre_testoboxclassificasfide.png", 640, 70, [](cairo_t* cr) {
                       drawTitleText(cr, 640, 70, "CLASSIFICA SFIDE", 44, hex(0xffd23f),
                                     palette::kBlueDark);
                   }});
    // Headings over the columns of the rows: the page lays its texts at the same x (the
    // header is centred on the rows, 278 units in from the screen's left).
    out.push_back({"image/altre/altre_header_classificasfide.png", 760, 36, [](cairo_t* cr) {
                       const Rgb c = hex(0xdfe9f3);
                       label(cr, "POS", 22, 18, 22, c, Align::Left);
                       label(cr, "GIOCATORE", 92, 18, 22, c, Align::Left);
                       const char* cols[] = {"GIOCATE", "VINTE", "PERSE"};
                       // The array counts from 0 and k from 1, hence k - 1. The headings are
                       // centred on x 363, 458 and 553, which is 641, 736 and 831 on the screen
                       // after the 278 offset.
                       for (int k = 1; k <= 3; ++k) label(cr, cols[k - 1], 268 + k * 95, 18, 20, c);
                       // Right-aligned to end at 738, 22 units from the right edge of the 760-wide
                       // picture, which mirrors the left margin of the first heading.
                       label(cr, "PUNTI", 738, 18, 22, c, Align::Right);
                   }});
}

void addChallengePage(PictureList& out) {
    // Same wall as the leaderboard's background, with the same plank arguments; only the two tile
    // colours differ.
    out.push_back({"image/sfide/sfide_sfondo.png", 1316, 640,
                   [](cairo_t* cr) { drawKitchenWall(cr, hex(0x9c3a1a), hex(0x86301a)); }});
    out.push_back({"image/sfide/sfide_box.png", 820, 460,
                   [](cairo_t* cr) { drawListBox(cr, 820, 460, 28); }});
    out.push_back({"image/sfide/sfide_box_grande.png", 820, 520,
                   [](cairo_t* cr) { drawListBox(cr, 820, 520, 22); }});
    // Parallel to tabNames: the same index gives a tab's text and its file stem. The lambdas
    // capture this array by value, because they may run after the function has returned; the
    // copied pointers stay valid since string literals live as long as the program.
    const char* tabs[] = {"NUOVA SFIDA", "IN CORSO", "CONCLUSE"};
    const char* tabNames[] = {"sfide_tasti_lato", "sfide_tasti_attive", "sfide_tasti_passate"};
    for (int t = 1; t <= 3; ++t) {
        // Only t = 2 and t = 3 add entries. For t = 2 the files are sfide_tasti_attive0001.png and
        // sfide_tasti_attive0002.png, both reading "IN CORSO".
        if (t > 1) {
            // The first tab's pictures come with the home page's pieces.
            out.push_back({std::string("image/sfide/") + tabNames[t - 1] + "0001.png", 230, 80,
                           [t, tabs](cairo_t* cr) {
                               drawButton(cr, 230, 80, palette::kFire, palette::kFireDark,
                                          tabs[t - 1], 26);
                           }});
            out.push_back({std::string("image/sfide/") + tabNames[t - 1] + "0002.png", 230, 80,
                           [t, tabs](cairo_t* cr) {
                               // Same size, text and text size as the 0001 picture, with a
                               // grey-brown face and border, so the two can replace each other
                               // without the label moving.
                               drawButton(cr, 230, 80, hex(0x7a6a5a), hex(0x3a2e24), tabs[t - 1],
                                          26);
                           }});
        }
    }
    // The order fixes the file numbers: titles[1], "SFIDE IN CORSO", becomes sfide_titolo0002.png.
    const char* titles[] = {"NUOVA SFIDA", "SFIDE IN CORSO", "SFIDE CONCLUSE"};
    for (int f = 1; f <= 3; ++f)
        out.push_back(
            {"image/sfide/sfide_titolo" + num4(f) + ".png", 640, 70, [f, titles](cairo_t* cr) {
                 drawTitleText(cr, 640, 70, titles[f - 1], 46, hex(0xffd23f), palette::kFireDark);
             }});
    // The icon's box is half the canvas height, here 32 units, and shares the width with the text,
    // which is why this long label is set smaller than on the next button.
    out.push_back({"image/sfide/sfide_casuale.png", 340, 64, [](cairo_t* cr) {
                       drawIconButton(cr, 340, 64, palette::kGreen, palette::kGreenDark,
                                      "AVVERSARIO CASUALE", 22, iconUser);
                   }});
    out.push_back({"image/sfide/sfide_facebook.png", 340, 64, [](cairo_t* cr) {
                       drawButton(cr, 340, 64, hex(0x3b5998), hex(0x1f3266), "AMICI FACEBOOK", 24);
                   }});
    out.push_back({"image/sfide/sfide_messaggio.png", 700, 120, [](cairo_t* cr) {
                       drawSign(cr, 700, 120, palette::kPaper, palette::kWoodDark,
                                "Collega il tuo account a Facebook\nper sfidare i tuoi amici!", 26,
                                palette::kInk);
                   }});
    out.push_back({"image/sfide/sfide_riga.png", 740, 62, [](cairo_t* cr) {
                       // The outline is 3 wide and centred on the path, so the 2-unit inset leaves
                       // half a unit between it and the canvas edge. A smaller inset could cut the
                       // line off.
                       roundedRect(cr, 2, 2, 736, 58, 14);
                       setColor(cr, palette::kCream, 0.92);
                       cairo_fill_preserve(cr);
                       setColor(cr, palette::kWoodDark);
                       cairo_set_line_width(cr, 3);
                       cairo_stroke(cr);
                   }});
    out.push_back({"image/sfide/sfide_social.png", 44, 44, [](cairo_t* cr) {
                       roundedRect(cr, 2, 2, 40, 40, 8);
                       setColor(cr, hex(0x3b5998));
                       cairo_fill(cr);
                       // The letter is placed 2 units right of and below the middle of the 44-unit
                       // square.
                       label(cr, "f", 24, 24, 32, {1, 1, 1});
                   }});
    out.push_back({"image/sfide/sfide_sfida.png", 150, 48, [](cairo_t* cr) {
                       drawButton(cr, 150, 48, palette::kFire, palette::kFireDark, "SFIDA!", 22);
                   }});
    out.push_back({"image/sfide/sfide_lascia.png", 48, 48, [](cairo_t* cr) {
                       drawButton(cr, 48, 48, palette::kRed, palette::kRedDark, "X", 24);
                   }});
    out.push_back({"image/sfide/sfide_gioca0001.png", 150, 48, [](cairo_t* cr) {
                       drawIconButton(cr, 150, 48, palette::kGreen, palette::kGreenDark, "GIOCA",
                                      20, iconPlay);
                   }});
    // Keeps the 150 by 48 size of the 0001 picture but has no icon, which leaves the whole width
    // to the longer text.
    out.push_back({"image/sfide/sfide_gioca0002.png", 150, 48, [](cairo_t* cr) {
                       drawButton(cr, 150, 48, palette::kSteel, palette::kSteelDark, "IN ATTESA",
                                  18);
                   }});
    // Number 1 is the won icon and number 2 the lost one; the result screen's larger pair below
    // uses the same numbering.
    for (int f = 1; f <= 2; ++f)
        out.push_back({"image/sfide/sfide_risultato" + num4(f) + ".png", 48, 48,
                       [f](cairo_t* cr) { drawResultIcon(cr, 48, f == 1); }});
    out.push_back({"image/sfide/sfide_rivincita.png", 170, 48, [](cairo_t* cr) {
                       drawIconButton(cr, 170, 48, palette::kGold, palette::kGoldDark, "RIVINCITA",
                                      20, iconRetry);
                   }});

    // The versus screen.
    out.push_back({"image/sfide/sfide_versus.png", 160, 120, [](cairo_t* cr) {
                       drawTitleText(cr, 160, 120, "VS", 86, hex(0xffd23f), palette::kFireDark);
                   }});
    out.push_back({"image/sfide/sfide_ruota.png", 640, 70, [](cairo_t* cr) {
                       roundedRect(cr, 2, 2, 636, 66, 20);
                       // The last argument asks for the path to be kept, which the gold stroke
                       // below depends on.
                       fillVertical(cr, 2, hex(0x2a1a10), 68, hex(0x4e2f14), true);
                       setColor(cr, palette::kGold);
                       cairo_set_line_width(cr, 3);
                       cairo_stroke(cr);
                       // The highlight spans x 280 to 360, so it is centred on the 640-wide band.
                       // Its fill is translucent, so the gradient beneath still shows through.
                       roundedRect(cr, 280, 6, 80, 58, 12);
                       setColor(cr, palette::kFire, 0.45);
                       cairo_fill(cr);
                   }});
    out.push_back({"image/sfide/sfide_istruzioni_livello.png", 420, 34, [](cairo_t* cr) {
                       label(cr, "Scorri e scegli il livello", 210, 17, 24, {1, 1, 1});
                   }});
    out.push_back({"image/sfide/sfide_istruzioni_tempo.png", 420, 34, [](cairo_t* cr) {
                       label(cr, "Scegli il tempo di gioco", 210, 17, 24, {1, 1, 1});
                   }});
    // Indexed by n - 1 and captured by value, like the tab texts.
    const char* times[] = {"2 MIN", "3 MIN", "4 MIN"};
    for (int n = 1; n <= 3; ++n) {
        // The first number in the name is written without padding while the second has four
        // digits, giving sfide_tempo2_0001.png for "3 MIN". num4 would produce a different name
        // here.
        out.push_back({"image/sfide/sfide_tempo" + std::to_string(n) + "_0001.png", 140, 56,
                       [n, times](cairo_t* cr) {
                           drawButton(cr, 140, 56, palette::kFire, palette::kFireDark, times[n - 1],
                                      24);
                       }});
        out.push_back({"image/sfide/sfide_tempo" + std::to_string(n) + "_0002.png", 140, 56,
                       [n, times](cairo_t* cr) {
                           // Uses the same grey-brown pair as the 0002 pictures of the tabs, so a
                           // change to one set should be carried to the other.
                           drawButton(cr, 140, 56, hex(0x7a6a5a), hex(0x3a2e24), times[n - 1], 24);
                       }});
    }
    out.push_back({"image/sfide/sfide_gioca_prima.png", 300, 76, [](cairo_t* cr) {
                       drawIconButton(cr, 300, 76, palette::kGreen, palette::kGreenDark,
                                      "GIOCA PER PRIMO", 24, iconPlay);
                   }});
}

void addChallengeResult(PictureList& out) {
    out.push_back({"image/sfide/sfide_finale_pop.png", 900, 470, [](cairo_t* cr) {
                       panel(cr, 4, 4, 892, 462, 36, palette::kPaper, palette::kWoodDark, 8);
                   }});
    // The order matches the file numbers 1 to 3. Number 2 alone gets grey letters with a steel
    // outline; 1 and 3 share yellow letters with a dark fire outline.
    const char* titles[] = {"HAI VINTO!", "HAI PERSO!", "SFIDA INVIATA!"};
    for (int f = 1; f <= 3; ++f)
        out.push_back({"image/sfide/sfide_finale_titolo" + num4(f) + ".png", 640, 80,
                       [f, titles](cairo_t* cr) {
                           drawTitleText(cr, 640, 80, titles[f - 1], 54,
                                         f == 2 ? hex(0xd0d8e0) : hex(0xffd23f),
                                         f == 2 ? palette::kSteelDark : palette::kFireDark);
                       }});
    // Number 1 is a cream panel with a steel border and number 2 a gold one, equal in size so that
    // either fits the same place.
    for (int f = 1; f <= 2; ++f)
        out.push_back(
            {"image/sfide/sfide_finale_pannello" + num4(f) + ".png", 280, 170, [f](cairo_t* cr) {
                 panel(cr, 4, 4, 272, 162, 24, f == 2 ? palette::kGold : palette::kCream,
                       f == 2 ? palette::kGoldDark : palette::kSteel, 6);
             }});
    for (int f = 1; f <= 2; ++f)
        out.push_back({"image/sfide/sfide_finale_risultato" + num4(f) + ".png", 130, 130,
                       [f](cairo_t* cr) { drawResultIcon(cr, 130, f == 1); }});
    out.push_back({"image/sfide/sfide_finale_punteggio.png", 360, 90, [](cairo_t* cr) {
                       panel(cr, 4, 4, 352, 82, 20, palette::kCream, palette::kWoodDark, 5);
                   }});
    out.push_back({"image/sfide/sfide_tasto_sfide.png", 290, 84, [](cairo_t* cr) {
                       drawIconButton(cr, 290, 84, palette::kFire, palette::kFireDark, "SFIDE", 28,
                                      iconPlay);
                   }});
}

}  // namespace

// The one function here visible to other files. It adds to whatever the list already holds and
// does not clear it; the three calls do not depend on one another, so their order affects only the
// order of the entries.
void addCommunityPictures(PictureList& out) {
    addChallengeLeaderboard(out);
    addChallengePage(out);
    addChallengeResult(out);
}

}  // namespace tizzo::assets
