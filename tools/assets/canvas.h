#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "rng.h"

namespace tizzo::assets {

struct Rgb {
    double r, g, b;
};

// Colour from 0xRRGGBB.
constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // < 1 darker, > 1 lighter

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path helpers (they only build the path).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);

// Fills the current path with a vertical gradient from top to bottom colour.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve = false);

// A glossy rounded panel with border: the look of every button and card.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb border,
           double borderWidth);

enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 32;
    Rgb fill = {1, 1, 1};
    bool bold = true;
    double outline = 0;  // stroke width drawn under the fill; 0 for none
    Rgb outlineColor = {0, 0, 0};
    double shadow = 0;  // drop shadow offset; 0 for none
    Align align = Align::Center;
};

// Font family for every label: the slab serif when installed, otherwise a serif.
const std::string& labelFontFamily();

// Draws one line of UTF-8 text with its visual centre at (x, cy) for Center,
// or its left/right edge at x. The size shrinks so the text fits maxWidth (if > 0).
void drawText(cairo_t* cr, const std::string& text, double x, double cy, TextStyle style,
              double maxWidth = 0);

// Width of the text at the given size.
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold);

// Several lines separated by '\n', centred as a block on cy.
void drawLines(cairo_t* cr, const std::string& text, double x, double cy, double lineStep,
               TextStyle style, double maxWidth = 0);

// Owns an ARGB surface and its context.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Writes the picture, creating missing folders; throws std::runtime_error on failure.
    void writePng(const std::string& path) const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Hands back the caches cairo and fontconfig keep for the whole run, so a leak checker sees
// only real leaks. Call once, at exit, when no cairo object is left.
void releaseLibraryCaches();

}  // namespace tizzo::assets
