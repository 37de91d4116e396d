#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "canvas.h"
#include "food_art.h"

namespace tizzo::assets {

// Builds the outline of a piece; called once per layer so every layer has the same edge.
using PathFn = std::function<void(cairo_t*)>;

// Smooth closed blob through n points around an ellipse, wobbled by a seeded generator.
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, std::uint32_t seed,
              double wobble, int n = 10);

// A rounded bar of the given length and thickness, turned by angleDeg.
void capsule(cairo_t* cr, double cx, double cy, double len, double thick, double angleDeg);

struct Tone {
    Rgb base, dark, light, fat, mark;
};

enum class Tissue { Beef, Pork, Chicken, Bacon, Glazed };

// Colours of a kind of meat at a doneness.
Tone tone(Tissue t, Doneness d);
Rgb boneColor(Doneness d);
Rgb woodColor(Doneness d);
Rgb outlineColor(Doneness d);

// Fills a meat surface with shading, texture and outline. The outline is the same for
// every doneness; only colours and the marks inside change.
void meatSurface(cairo_t* cr, const PathFn& path, Tissue tissue, Doneness d, std::uint32_t seed,
                 double span, bool marbled, bool ground);

// A plain surface (bone, wood, vegetables) with grill marks once cooked.
void plainSurface(cairo_t* cr, const PathFn& path, Rgb color, Doneness d, double shineAlpha = 0.2);

// A bone from (x0, y0) to the knuckle at (x1, y1).
void boneShape(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Doneness d);

}  // namespace tizzo::assets
