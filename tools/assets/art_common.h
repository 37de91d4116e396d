#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "canvas.h"

namespace tizzo::assets {

// Four-digit zero-padded number, as in the picture names ("0007").
std::string num4(int n);

// Shared looks, so buttons and signs match across pages.
namespace palette {
inline constexpr Rgb kCream = hex(0xfff3dc);
inline constexpr Rgb kPaper = hex(0xfdf6e3);
inline constexpr Rgb kWood = hex(0x8b5a2b);
inline constexpr Rgb kWoodDark = hex(0x4e2f14);
inline constexpr Rgb kInk = hex(0x3b2314);
inline constexpr Rgb kFire = hex(0xf26b1d);
inline constexpr Rgb kFireDark = hex(0x9c2a0c);
inline constexpr Rgb kGreen = hex(0x3aa14a);
inline constexpr Rgb kGreenDark = hex(0x1d5e28);
inline constexpr Rgb kRed = hex(0xd63a2a);
inline constexpr Rgb kRedDark = hex(0x7a1a10);
inline constexpr Rgb kGold = hex(0xf5b921);
inline constexpr Rgb kGoldDark = hex(0x8a5a06);
inline constexpr Rgb kBlue = hex(0x2f7fc1);
inline constexpr Rgb kBlueDark = hex(0x153e66);
inline constexpr Rgb kSteel = hex(0x8d99a6);
inline constexpr Rgb kSteelDark = hex(0x3b434c);
}  // namespace palette

// A rounded button filling the canvas, with a centred label.
void drawButton(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& label,
                double textSize);

// A button label with an icon drawn left of the text by iconFn in a box of side h*0.5.
void drawIconButton(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& label,
                    double textSize, void (*iconFn)(cairo_t*, double size));

// A text sign: a card with a bold title, outlined when its letters are light, filling the
// canvas.
void drawSign(cairo_t* cr, double w, double h, Rgb face, Rgb border, const std::string& text,
              double textSize, Rgb textColor);

// Text only, with a dark outline, centred in the canvas (one or more '\n' lines).
void drawTitleText(cairo_t* cr, double w, double h, const std::string& text, double textSize,
                   Rgb fill, Rgb outline, double lineStep = 0);

// A leaderboard's box: the own-entry strip (84 from the top) and below it (from 150) the
// list window with a rule under every 45-unit row. The window is opaque, so the panel's
// gloss stays behind the rows.
void drawBoardBox(cairo_t* cr, double w, double h, Rgb face, Rgb border, Rgb window);

// Simple icons centred on (0, 0) within a square of the given size.
void iconHome(cairo_t* cr, double size);
void iconRetry(cairo_t* cr, double size);
void iconPlay(cairo_t* cr, double size);
void iconPause(cairo_t* cr, double size);
void iconBin(cairo_t* cr, double size);
void iconUser(cairo_t* cr, double size);
void iconHelp(cairo_t* cr, double size);

// A tiled wall and a wooden counter, used by backgrounds.
void drawTiles(cairo_t* cr, double x, double y, double w, double h, double tile, Rgb a, Rgb b);
void drawWoodPlanks(cairo_t* cr, double x, double y, double w, double h, Rgb base,
                    std::uint32_t seed);

}  // namespace tizzo::assets
