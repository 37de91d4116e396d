#pragma once

#include <cairo.h>

#include "canvas.h"

namespace tizzo::assets {

enum class Doneness { Raw, Cooked, Burnt };

// Every function draws its item centred on (0, 0) of the current user space.
// A grill cut fits about 210 x 150 units; the raw, cooked and burnt looks of one
// cut fill exactly the same outline, so they can be cross-faded with alpha.
void drawCut(cairo_t* cr, int id, Doneness doneness);

// The assembled bun of meat 5 (cheeseburger) or meat 7 (chicken burger); about 180 x 140.
void drawBun(cairo_t* cr, int meatId);

// Side dishes 11-16 and desserts 22-26; about 170 x 110 (25, the sundae, is taller
// and stands on its bottom edge at y +85).
void drawSide(cairo_t* cr, int id);

// Topping k (1-4 on the baked potato 16, 5 the berries on cheesecake 24), drawn in
// the coordinates of its side (the side's centre is the origin).
void drawTopping(cairo_t* cr, int topping);

// A small round icon of topping k for the bubbles (k 1-4, 5 = berries), about 64 x 64.
void drawToppingIcon(cairo_t* cr, int topping);

// Glass of drink 27, 28 or 29 with the badge colour of its tap; about 60 x 90.
void drawDrinkIcon(cairo_t* cr, int drink, bool badge = true);

// The grill-mix platter: four cuts on a board; about 200 x 130.
void drawGrillMixDish(cairo_t* cr);

// Colour of the badge on tap k (1-3), repeated on the drink icons.
Rgb tapBadgeColor(int tap);

}  // namespace tizzo::assets
