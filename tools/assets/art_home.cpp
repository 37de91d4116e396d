// Pictures of the home page and of its account pop-ups.
#include <cmath>
#include <string>

#include "art_common.h"
#include "picture_set.h"

namespace tizzo::assets {
namespace {

// Builds the list of pictures for the home page and the login, consent and registration pop-ups.
// Calling addHomePictures only appends entries to the caller's list: a path, a pixel size and a
// callback, and nothing is painted until a callback receives a cairo context. The callbacks lean
// on small helpers that each paint one kind of element, scaled from the size they are given, so an
// entry's size and the numbers repeated in its callback have to be changed together. One wall
// routine serves both home backgrounds, and one card routine lies under the credits, login,
// consent and registration panels.
void drawHomeWall(cairo_t* cr, double w, double h, bool blurred) {
    drawTiles(cr, 0, 0, w, h * 0.62, 64, hex(0x7a2e1c), hex(0x6a2616));
    drawWoodPlanks(cr, 0, h * 0.62, w, h * 0.38, palette::kWood, 11);
    // The grill's glow behind the counter.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h * 0.62, 40, w / 2, h * 0.62, 520);
    // Both stops are orange and only the alpha falls away, from 0.55 at radius 40 to 0 at radius
    // 520. Past the outer circle the last stop carries on, so painting the whole canvas leaves the
    // far corners untouched.
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.55, 0.15, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.4, 0.1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    if (!blurred) {
        cairo_save(cr);
        // The shift moves only the title; without the restore after it, the subtitle's y of 330
        // would land at 400.
        cairo_translate(cr, 0, 70);
        drawTitleText(cr, w, 240, "TIZZO\nFUMARO", 104, palette::kGold, palette::kFireDark, 104);
        cairo_restore(cr);
        drawText(cr, "Rovenza - la griglia", w / 2, 330,
                 {.size = 30,
                  .fill = palette::kCream,
                  .bold = true,
                  .outline = 2,
                  .outlineColor = palette::kWoodDark});
    }
    if (blurred) {
        // The second background gets its muted look from this layer of 55% black over the finished
        // wall, and it carries no title or subtitle.
        setColor(cr, hex(0x000000), 0.55);
        cairo_paint(cr);
    }
}

// Black that darkens the top and bottom edges and leaves the middle half fully clear, so the
// picture can lie over others. At a height of 640 the upper shade fades out by y 160 and the lower
// one starts at 480.
void drawShading(cairo_t* cr, double h) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.5);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// The dark inner area is only 55% opaque, so the panel beneath still shows through it. It sits 22
// units in from each side: an 820 wide card has an inner area 776 wide.
void drawCard(cairo_t* cr, double w, double h) {
    panel(cr, 4, 4, w - 8, h - 8, 28, palette::kWood, palette::kWoodDark, 7);
    roundedRect(cr, 22, 22, w - 44, h - 44, 18);
    setColor(cr, hex(0x2a1608), 0.55);
    cairo_fill(cr);
}

// The corner radius follows the height, which gives nearly round ends: at 70 high the outline is
// 64 high with a radius of 29. The height must stay above 12 or the radius is no longer positive.
// The 3 unit inset keeps the whole outline on the canvas, since half of its width falls outside
// the path.
void drawBox(cairo_t* cr, double w, double h) {
    roundedRect(cr, 3, 3, w - 6, h - 6, h / 2 - 6);
    setColor(cr, hex(0x000000), 0.45);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kCream, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Anchored at the right end, so labels of different lengths finish at the same x, 6 units from the
// picture's edge. The last argument leaves the same 6 units free on the left: 188 of 200.
void drawLabel(cairo_t* cr, double w, double h, const std::string& text) {
    drawText(cr, text, w - 6, h / 2,
             {.size = 28,
              .fill = palette::kCream,
              .bold = true,
              .outline = 2,
              .outlineColor = palette::kWoodDark,
              .align = Align::Right},
             w - 12);
}

// The line step grows with the type size, for example 36 units at size 30. The text is placed by h
// / 2, so a caller can move it down by passing a height larger than its picture's.
void drawCaption(cairo_t* cr, double w, double h, const std::string& text, double size) {
    drawLines(cr, text, w / 2, h / 2, size * 1.2,
              {.size = size,
               .fill = {1, 1, 1},
               .bold = true,
               .outline = 2,
               .outlineColor = palette::kWoodDark},
              w - 12);
}

void drawLink(cairo_t* cr, double w, double h, const std::string& text) {
    drawText(cr, text, w / 2, h / 2 - 2, {.size = 22, .fill = palette::kGold, .bold = true}, w - 8);
    // Measured with the same size and weight as the text above, and capped at the same w - 8, so
    // the underline matches what is drawn. In a 280 wide picture a text 200 wide is underlined
    // from x 40 to 240, and the longest line runs from 4 to 276.
    const double tw = std::min(w - 8, textWidth(cr, text, 22, true));
    cairo_move_to(cr, (w - tw) / 2, h / 2 + 12);
    cairo_line_to(cr, (w + tw) / 2, h / 2 + 12);
    setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Both states go through the same box code and the early return skips just the mark, so swapping
// one picture for the other does not move the box. The mark's points are fractions of s and scale
// with it.
void drawTick(cairo_t* cr, double s, bool ticked) {
    roundedRect(cr, 4, 4, s - 8, s - 8, 10);
    setColor(cr, palette::kCream);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kWoodDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    if (!ticked) return;
    cairo_move_to(cr, s * 0.24, s * 0.52);
    cairo_line_to(cr, s * 0.43, s * 0.72);
    cairo_line_to(cr, s * 0.78, s * 0.28);
    setColor(cr, palette::kGreen);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The title's shade is derived from the border colour, so a new colour pair needs no third one.
// Title and line hang on fractions of the height: at 290 the line sits at y 232.
void drawOption(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& title,
                const std::string& line) {
    panel(cr, 3, 3, w - 6, h - 6, 26, face, border, 6);
    drawTitleText(cr, w, h * 0.62, title, 44, {1, 1, 1}, shade(border, 0.7));
    drawText(cr, line, w / 2, h * 0.8, {.size = 21, .fill = {1, 1, 1}, .bold = true}, w - 30);
}

// The circle's radius comes from the height alone, so the width must not be smaller than the
// height. At 56 the radius is 24 and the 4 wide outline reaches 26, leaving 2 units clear all
// round.
void drawBadge(cairo_t* cr, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, h / 2 - 4, 0, 2 * M_PI);
    setColor(cr, palette::kRed);
    cairo_fill_preserve(cr);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawText(cr, "!", w / 2, h / 2 - 2, {.size = h * 0.56, .fill = {1, 1, 1}, .bold = true});
}

// A field's box with the player's icon at its left end.
void drawPlayerTag(cairo_t* cr, double w, double h) {
    drawBox(cr, w, h);
    const double r = h / 2 - 7;
    cairo_arc(cr, h / 2, h / 2, r, 0, 2 * M_PI);
    setColor(cr, palette::kGold);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kGoldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    // The clip stops at the inner edge of the 2 wide gold ring, so the icon cannot paint over it:
    // at a height of 52, r is 19 and the clip radius 18. A clip can only shrink until a restore,
    // hence the save before it.
    cairo_arc(cr, h / 2, h / 2, r - 1, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, h / 2, h / 2 + 2);
    iconUser(cr, r * 1.5);
    cairo_restore(cr);
}

// The arrow is one open line of three points, so the round join shapes its tip and the round caps
// its two ends. At 90 the tip lies at x 32.4 and both ends at 55.8, which makes it point left.
void drawBack(cairo_t* cr, double s) {
    cairo_arc(cr, s / 2, s / 2, s / 2 - 4, 0, 2 * M_PI);
    setColor(cr, palette::kFire);
    cairo_fill_preserve(cr);
    setColor(cr, palette::kFireDark);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, s * 0.62, s * 0.26);
    cairo_line_to(cr, s * 0.36, s * 0.5);
    cairo_line_to(cr, s * 0.62, s * 0.74);
    setColor(cr, {1, 1, 1});
    cairo_set_line_width(cr, 9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void drawLoading(cairo_t* cr, double s) {
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6;
        cairo_move_to(cr, s / 2 + std::cos(a) * s * 0.22, s / 2 + std::sin(a) * s * 0.22);
        cairo_line_to(cr, s / 2 + std::cos(a) * s * 0.42, s / 2 + std::sin(a) * s * 0.42);
        // Opacity climbs from 0.25 on the first spoke to 1 on the twelfth, which lies right beside
        // the first, so the ring reads as a turning trail. Each spoke is stroked inside the loop
        // because a stroke has a single colour for its whole path.
        setColor(cr, palette::kGold, 0.25 + 0.75 * i / 11.0);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void drawCredits(cairo_t* cr, double w, double h) {
    drawCard(cr, w, h);
    drawTitleText(cr, w, 120, "CREDITI", 56, palette::kGold, palette::kWoodDark);
    // The text's middle is set 40 units below the card's own, at y 300 of 520, to leave the top to
    // the title.
    drawLines(cr,
              "Un gioco per i ristoranti Rovenza\n\nIdea e sviluppo: la squadra di Tizzo Fumaro\n"
              "Grafica e suoni: generati per il gioco\n\nTocca per chiudere",
              w / 2, h / 2 + 40, 40, {.size = 28, .fill = palette::kCream, .bold = true}, w - 80);
}

}  // namespace

// Entries stay in the list after this function returns, so callbacks must hold copies of what they
// use; a capture by reference to W or H would dangle.
void addHomePictures(PictureList& out) {
    const double W = 1316, H = 640;
    out.push_back({"image/home/home_sfondo.png", 1316, 640,
                   [=](cairo_t* cr) { drawHomeWall(cr, W, H, false); }});
    out.push_back(
        {"image/home/home_ombra.png", 1316, 640, [=](cairo_t* cr) { drawShading(cr, H); }});
    out.push_back({"image/home/home_sfondo_sfumo.png", 1316, 640,
                   [=](cairo_t* cr) { drawHomeWall(cr, W, H, true); }});
    // The upper row stands at middleX + 65 (badge), + 165 (credits) and + 330 (login, 170
    // wide): the badge and the credits button are narrow enough to leave a gap between all.
    out.push_back({"image/home/home_credits_tasto.png", 130, 68, [](cairo_t* cr) {
                       drawButton(cr, 130, 68, palette::kBlue, palette::kBlueDark, "CREDITI", 22);
                   }});
    out.push_back(
        {"image/home/home_notifiche.png", 56, 56, [](cairo_t* cr) { drawBadge(cr, 56, 56); }});
    // Who is signed in, at the top left: the page writes the nickname beside the icon.
    out.push_back({"image/home/home_giocatore.png", 300, 52,
                   [](cairo_t* cr) { drawPlayerTag(cr, 300, 52); }});
    out.push_back(
        {"image/home/home_credits.png", 900, 520, [](cairo_t* cr) { drawCredits(cr, 900, 520); }});
    // Centred 40 units above the bottom edge, 280 to either side of the coupon button: no
    // taller than 80 or the edge cuts them, and narrow enough to leave the coupon room.
    out.push_back({"image/home/home_tasto_gioca.png", 300, 78, [](cairo_t* cr) {
                       // With its centre at y 600 the button spans 561 to 639 on a 640 high page.
                       // Its inner edge is 130 from the middle and the coupon's is 110, which
                       // leaves 20 between them.
                       drawIconButton(cr, 300, 78, palette::kFire, palette::kFireDark, "GIOCA", 40,
                                      iconPlay);
                   }});
    out.push_back({"image/home/home_tasto_classifica.png", 300, 78, [](cairo_t* cr) {
                       drawButton(cr, 300, 78, palette::kGold, palette::kGoldDark, "CLASSIFICHE",
                                  34);
                   }});
    // The coupon button stands 13 units higher (587) than its neighbours: the picture is that
    // much taller at the top, clear, so that the button itself lines up with them.
    out.push_back({"image/home/home_tasto_promo.png", 220, 104, [](cairo_t* cr) {
                       // A centre 13 units higher needs 26 more units of height to keep the same
                       // bottom edge: 104 - 26 = 78, the height of the neighbours.
                       cairo_translate(cr, 0, 26);
                       drawButton(cr, 220, 78, palette::kGreen, palette::kGreenDark, "COUPON", 34);
                   }});
    out.push_back({"image/home/home_scelta_titolo_gioco.png", 640, 80, [](cairo_t* cr) {
                       drawTitleText(cr, 640, 80, "COME VUOI GIOCARE?", 48, palette::kGold,
                                     palette::kFireDark);
                   }});
    out.push_back({"image/home/home_scelta_titolo_classifica.png", 640, 80, [](cairo_t* cr) {
                       drawTitleText(cr, 640, 80, "QUALE CLASSIFICA?", 48, palette::kGold,
                                     palette::kFireDark);
                   }});
    out.push_back({"image/home/home_scelta_classica.png", 270, 290, [](cairo_t* cr) {
                       drawOption(cr, 270, 290, palette::kGreen, palette::kGreenDark, "CLASSICA",
                                  "Dieci livelli di griglia");
                   }});
    out.push_back({"image/home/home_scelta_classifica1.png", 270, 290, [](cairo_t* cr) {
                       drawOption(cr, 270, 290, palette::kGold, palette::kGoldDark, "GENERALE",
                                  "I migliori punteggi");
                   }});
    out.push_back({"image/home/home_scelta_classifica2.png", 270, 290, [](cairo_t* cr) {
                       drawOption(cr, 270, 290, palette::kFire, palette::kFireDark, "SFIDE",
                                  "Le sfide vinte");
                   }});
    out.push_back({"image/home/home_indietro.png", 90, 90, [](cairo_t* cr) { drawBack(cr, 90); }});
    out.push_back(
        {"image/home/home_loading.png", 160, 160, [](cairo_t* cr) { drawLoading(cr, 160); }});

    // The login panel.
    out.push_back(
        {"image/login/login_sfondo.png", 820, 580, [](cairo_t* cr) { drawCard(cr, 820, 580); }});
    out.push_back(
        {"image/login/login_box.png", 400, 70, [](cairo_t* cr) { drawBox(cr, 400, 70); }});
    out.push_back(
        {"image/login/login_box_corto.png", 84, 70, [](cairo_t* cr) { drawBox(cr, 84, 70); }});
    out.push_back(
        {"image/login/login_box_medio.png", 164, 70, [](cairo_t* cr) { drawBox(cr, 164, 70); }});
    const std::pair<const char*, const char*> labels[] = {{"mail", "E-Mail"},
                                                          {"nick", "Nickname"},
                                                          {"nome", "Nome"},
                                                          {"cognome", "Cognome"},
                                                          {"data", "Nato il"}};
    for (const auto& [key, text] : labels) {
        // The callback captures this string by value, so it owns its text and does not depend on
        // the loop's variables. The key ends up in the file name, so renaming one renames a
        // picture.
        std::string t = text;
        out.push_back({std::string("image/login/login_etichetta_") + key + ".png", 200, 50,
                       [t](cairo_t* cr) { drawLabel(cr, 200, 50, t); }});
    }
    out.push_back({"image/login/login_tasto.png", 260, 80, [](cairo_t* cr) {
                       drawButton(cr, 260, 80, palette::kGreen, palette::kGreenDark, "ENTRA", 34);
                   }});
    out.push_back({"image/login/login_invito.png", 600, 50, [](cairo_t* cr) {
                       drawCaption(cr, 600, 50, "Non sei ancora registrato? Iscriviti gratis!", 26);
                   }});
    out.push_back({"image/login/login_registrati.png", 260, 80, [](cairo_t* cr) {
                       drawButton(cr, 260, 80, palette::kFire, palette::kFireDark, "REGISTRATI",
                                  30);
                   }});
    out.push_back({"image/login/login_fb.png", 300, 80, [](cairo_t* cr) {
                       drawButton(cr, 300, 80, hex(0x3b5998), hex(0x1f3163), "ENTRA CON FACEBOOK",
                                  22);
                   }});
    out.push_back({"image/login/login_recupera_nick.png", 280, 44,
                   [](cairo_t* cr) { drawLink(cr, 280, 44, "Hai dimenticato il nickname?"); }});
    out.push_back({"image/login/login_elimina_account.png", 280, 44,
                   [](cairo_t* cr) { drawLink(cr, 280, 44, "Elimina il tuo account"); }});
    // The two states are numbered frames of one size: 0001 is empty and 0002 ticked.
    out.push_back(
        {"image/login/login_check0001.png", 64, 64, [](cairo_t* cr) { drawTick(cr, 64, false); }});
    out.push_back(
        {"image/login/login_check0002.png", 64, 64, [](cairo_t* cr) { drawTick(cr, 64, true); }});

    // The consent pop-up.
    out.push_back(
        {"image/login/privacy_sfondo.png", 820, 470, [](cairo_t* cr) { drawCard(cr, 820, 470); }});
    out.push_back({"image/login/privacy_titolo.png", 700, 90, [](cairo_t* cr) {
                       drawCaption(cr, 700, 90,
                                   "Per continuare accetta il trattamento\ndei tuoi dati", 30);
                   }});
    const std::pair<const char*, const char*> consents[] = {
        {"1", "Acconsento al trattamento dei miei dati personali (obbligatorio)"},
        {"2", "Acconsento all'uso commerciale dei miei dati (facoltativo)"},
        {"3", "Accetto il regolamento dell'iniziativa"},
        {"4", "Accetto la privacy dell'iniziativa"}};
    for (const auto& [n, text] : consents) {
        std::string t = text;
        // From the picture's left edge, which the pop-ups put just right of its tick box.
        out.push_back(
            {std::string("image/login/consenso_testo") + n + ".png", 540, 70, [t](cairo_t* cr) {
                 // Starting at x 6 with at most 528 units of width, the text ends by 534 and keeps
                 // 6 units free on the right.
                 drawText(cr, t, 6, 35,
                          {.size = 22,
                           .fill = {1, 1, 1},
                           .bold = true,
                           .outline = 2,
                           .outlineColor = palette::kWoodDark,
                           .align = Align::Left},
                          528);
             }});
    }
    out.push_back({"image/login/privacy_continua.png", 260, 80, [](cairo_t* cr) {
                       drawButton(cr, 260, 80, palette::kGreen, palette::kGreenDark, "CONTINUA",
                                  32);
                   }});

    // The registration pop-up, short and long.
    // Centred at 355 on the screen, the card ends 20 units above the screen's foot.
    out.push_back({"image/registrazione/reg_sfondo_corto.png", 820, 600,
                   [](cairo_t* cr) { drawCard(cr, 820, 565); }});
    // Centred at 750 in its pop-up: the contest section (from 700 in the pop-up, 650 here) is
    // a card of its own, so that when the pop-up is scrolled to it (-690) its top edge and its
    // title stand at the top of the screen.
    out.push_back({"image/registrazione/reg_sfondo_lungo.png", 820, 1400, [](cairo_t* cr) {
                       drawCard(cr, 820, 1400);
                       // From here on coordinates are relative to the contest card. It covers y
                       // 650 to 1340 of the long card, with 30 units free on either side and 60
                       // below.
                       cairo_translate(cr, 30, 650);
                       panel(cr, 0, 0, 760, 690, 22, palette::kWood, palette::kWoodDark, 5);
                       roundedRect(cr, 14, 14, 732, 662, 14);
                       // Opaque, unlike the inner area of drawCard, so neither layer of card
                       // beneath shows through.
                       setColor(cr, hex(0x2a1608));
                       cairo_fill(cr);
                   }});
    out.push_back({"image/registrazione/reg_titolo.png", 640, 70, [](cairo_t* cr) {
                       drawTitleText(cr, 640, 70, "REGISTRATI", 46, palette::kGold,
                                     palette::kFireDark);
                   }});
    out.push_back({"image/registrazione/reg_scorri.png", 240, 76, [](cairo_t* cr) {
                       drawButton(cr, 240, 76, palette::kBlue, palette::kBlueDark, "PARTECIPA", 28);
                   }});
    out.push_back({"image/registrazione/reg_registrati.png", 260, 80, [](cairo_t* cr) {
                       drawButton(cr, 260, 80, palette::kGreen, palette::kGreenDark, "REGISTRATI",
                                  30);
                   }});
    // The contest section's title, with what it asks for under it.
    out.push_back({"image/registrazione/reg_didascalia.png", 700, 80, [](cairo_t* cr) {
                       drawText(cr, "PARTECIPA ALL'INIZIATIVA", 350, 32,
                                {.size = 36,
                                 .fill = palette::kGold,
                                 .bold = true,
                                 .outline = 3,
                                 .outlineColor = palette::kFireDark},
                                680);
                       // The height passed is 132 although the picture is 80 high: drawCaption
                       // puts its text at half of it, y 66, which is below the title at 32.
                       drawCaption(cr, 700, 132, "Per partecipare servono anche questi dati", 22);
                   }});
}

}  // namespace tizzo::assets
