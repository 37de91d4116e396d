/*
 * Wraps cairo for drawing shapes, panels and text and for saving the result as PNG. The path
 * builders add to the context's current path, and the caller then fills, strokes or clips it. Text
 * helpers share one font family, chosen on first use and kept for the run. A Canvas owns the
 * surface and context that these functions draw on, and the library caches may be released only
 * after the last Canvas is gone.
 */
#include "canvas.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "png_refilter.h"

namespace tizzo::assets {

// Linear blend per channel: t = 0 gives a and t = 1 gives b. t is not clamped, so values outside
// that range extrapolate.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Factors up to 1 scale towards black, while the part above 1 is the share of the way to white. A
// channel of 0.8 with factor 1.25 becomes 0.8 + 0.2 * 0.25 = 0.85, and factors of 2 or more give
// pure white.
Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    const double t = std::min(1.0, f - 1.0);
    return mix(c, {1, 1, 1}, t);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap: a 100 by
    // 20 box with radius 30 gets 10.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, cairo would draw a line from the previous point to the first arc.
    // This lets callers put several shapes in one path.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Builds a unit circle under a scaled matrix. The path survives the restore, so a later stroke has
// an even width instead of being stretched with the ellipse. Both radii must be non-zero, or the
// matrix cannot be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Subtracting a quarter turn puts the first outer tip straight up. Outer and inner corners
        // alternate, so five points give ten corners 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// y0 and y1 are user-space positions, not fractions of the shape, and areas beyond them take the
// nearest end colour. Pass preserve when the same outline is to be stroked afterwards.
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, bool preserve) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only the local one.
    cairo_pattern_destroy(p);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb face, Rgb border,
           double bw) {
    // Soft shadow below, then border, face with a vertical sheen, and a highlight band.
    roundedRect(cr, x + 1, y + bw * 0.8 + 2, w - 2, h - 2, r);
    setColor(cr, {0, 0, 0}, 0.35);
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 3, r);
    setColor(cr, border);
    cairo_fill(cr);
    // The inner radius shrinks by the border width to keep the corners concentric, with a floor of
    // 1. The extra 3 units of height leave room for the shadow at the bottom.
    roundedRect(cr, x + bw, y + bw, w - 2 * bw, h - 3 - 2 * bw, std::max(1.0, r - bw));
    fillVertical(cr, y + bw, shade(face, 1.25), y + h - bw, shade(face, 0.8));
    roundedRect(cr, x + bw + 3, y + bw + 2, w - 2 * bw - 6, (h - 2 * bw) * 0.38,
                std::max(1.0, r - bw - 2));
    setColor(cr, {1, 1, 1}, 0.18);
    cairo_fill(cr);
}

const std::string& labelFontFamily() {
    static const std::string family = [] {
        std::string chosen = "DejaVu Serif";
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("Roboto Slab:bold"));
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        // Points into match, so it must be compared before match is destroyed.
        FcChar8* fam = nullptr;
        // fontconfig answers every request with some face: accept it only if it is the slab.
        if (match && FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(fam)) == "Roboto Slab") {
            chosen = "Roboto Slab";
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
        return chosen;
    }();
    return family;
}

namespace {

void selectFont(cairo_t* cr, double size, bool bold) {
    cairo_select_font_face(cr, labelFontFamily().c_str(), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

}  // namespace

// Returns the advance, which counts trailing spaces, rather than the width of the ink. The save
// and restore keep the caller's font selection unchanged.
double textWidth(cairo_t* cr, const std::string& text, double size, bool bold) {
    cairo_save(cr);
    selectFont(cr, size, bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.x_advance;
}

void drawText(cairo_t* cr, const std::string& text, double x, double cy, TextStyle s,
              double maxWidth) {
    cairo_save(cr);
    double size = s.size;
    if (maxWidth > 0) {
        // The outline adds its width on both sides. Text 200 wide with outline 5 measures 210, so
        // a limit of 105 halves the size.
        const double w = textWidth(cr, text, size, s.bold) + 2 * s.outline;
        if (w > maxWidth) size *= maxWidth / w;
    }
    selectFont(cr, size, s.bold);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_font_extents_t fext;
    cairo_font_extents(cr, &fext);
    // Left and Center place the visible ink, hence the bearing correction, while Right places the
    // end of the advance.
    double left = x - ext.x_bearing;
    if (s.align == Align::Center) left = x - ext.width / 2 - ext.x_bearing;
    if (s.align == Align::Right) left = x - ext.x_advance;
    // Centre capitals and digits: use the cap height rather than the ink of this string
    // so that lines of different letters sit on the same baseline.
    const double baseline = cy + size * 0.36;
    if (s.shadow > 0) {
        cairo_move_to(cr, left + s.shadow, baseline + s.shadow);
        cairo_text_path(cr, text.c_str());
        setColor(cr, {0, 0, 0}, 0.45);
        if (s.outline > 0) {
            // The stroke is centred on the glyph edge, so half of it lies inside the letter.
            // Doubling the width leaves the requested outline visible outside.
            cairo_set_line_width(cr, s.outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text.c_str());
    if (s.outline > 0) {
        setColor(cr, s.outlineColor);
        cairo_set_line_width(cr, s.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The stroke goes first so that the fill covers its inner half and letters keep their full
        // weight.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, s.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawLines(cairo_t* cr, const std::string& text, double x, double cy, double lineStep,
               TextStyle style, double maxWidth) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) lines.push_back(line);
    // Three lines with a step of 40 around cy = 100 land at 60, 100 and 140. Blank lines in the
    // middle keep their slot, and empty text draws nothing. Each line is fitted to maxWidth
    // separately, so sizes can differ.
    const double first = cy - (lines.size() - 1) * lineStep / 2;
    for (std::size_t i = 0; i < lines.size(); ++i)
        drawText(cr, lines[i], x, first + i * lineStep, style, maxWidth);
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(surface_);
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::string png;
    const cairo_status_t st = cairo_surface_write_to_png_stream(
        surface_,
        [](void* out, const unsigned char* data, unsigned int n) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(st));
    const std::string refiltered = refilterPng(png);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(refiltered.data(), static_cast<std::streamsize>(refiltered.size()));
    // Flushing here exposes a failed write, which the stream's destructor would swallow.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void releaseLibraryCaches() {
    // Cairo goes first because its font caches can still refer to fontconfig objects.
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace tizzo::assets
