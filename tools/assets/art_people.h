#pragma once

#include <cairo.h>

namespace tizzo::assets {

// The cook of the result pages, centred in a 320 x 480 canvas.
// variant 1: the chef with toque and moustache; 2: the cook with bandana and ponytail.
// mood 1: content (tiers 1-3), 2: happy (4-6), 3: thrilled (7-10).
void drawCook(cairo_t* cr, int variant, int mood);

}  // namespace tizzo::assets
