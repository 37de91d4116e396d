/*
 * Paints pieces of food on a cairo context: outline paths, colours per doneness, and two layered
 * painters that turn an outline into a finished surface. meatSurface and plainSurface take the
 * outline as a callback and run it twice, first to fill and clip, then for the closing stroke, so
 * the callback must trace the same shape on each call. Between the two runs the texture is drawn
 * under the clip, which lets marks overrun the edge. boneShape combines capsule with plainSurface.
 * Random detail comes from generators seeded by the caller, so a seed repeats its picture.
 */
#include "food_shapes.h"

#include <cmath>
#include <vector>

#include "rng.h"

namespace tizzo::assets {

// Values follow the field order of Tone: base, dark, light, fat, mark. Pork and Glazed match while
// raw and differ only once cooked. Burnt ignores the tissue, so all kinds share one charred
// palette. The raw mark colour has no effect in meatSurface, which draws bars only on pieces that
// are not raw.
Tone tone(Tissue t, Doneness d) {
    switch (d) {
        case Doneness::Raw:
            switch (t) {
                case Tissue::Beef:
                    return {hex(0xbf2f3a), hex(0x861b26), hex(0xe25c64), hex(0xf4dcd2), hex(0)};
                case Tissue::Pork:
                case Tissue::Glazed:
                    return {hex(0xdb7f82), hex(0xad5660), hex(0xf1aaa8), hex(0xf8e6de), hex(0)};
                case Tissue::Chicken:
                    return {hex(0xf0bca9), hex(0xcf9486), hex(0xfbd8ca), hex(0xfbe9dc), hex(0)};
                case Tissue::Bacon:
                    return {hex(0xc8474c), hex(0x962c34), hex(0xe36d70), hex(0xf6e2da), hex(0)};
            }
            break;
        case Doneness::Cooked:
            switch (t) {
                case Tissue::Beef:
                    return {hex(0x85442a), hex(0x5a2a15), hex(0xab6a3c), hex(0xdcae72),
                            hex(0x2e150a)};
                case Tissue::Pork:
                    return {hex(0xb0703e), hex(0x7d4824), hex(0xd39a5c), hex(0xe9c58e),
                            hex(0x4a2610)};
                case Tissue::Glazed:
                    return {hex(0x8a3219), hex(0x5c1c0c), hex(0xb5502a), hex(0xd89a5a),
                            hex(0x3a1206)};
                case Tissue::Chicken:
                    return {hex(0xd89d4c), hex(0xa86a28), hex(0xf1c67a), hex(0xf6d9a0),
                            hex(0x6e3c14)};
                case Tissue::Bacon:
                    return {hex(0x9e3e24), hex(0x6c2412), hex(0xc46036), hex(0xe8b87a),
                            hex(0x4a1c0c)};
            }
            break;
        case Doneness::Burnt:
            return {hex(0x2d1d16), hex(0x120a07), hex(0x4b3327), hex(0x5a4939), hex(0x050302)};
    }
    // The switches name every enumerator, so only a value cast from outside the enum gets here.
    return {};
}

Rgb boneColor(Doneness d) {
    return d == Doneness::Raw      ? hex(0xf1e9d8)
           : d == Doneness::Cooked ? hex(0xdcc7a0)
                                   : hex(0x5c4e44);
}
Rgb woodColor(Doneness d) {
    return d == Doneness::Raw      ? hex(0xdcb27c)
           : d == Doneness::Cooked ? hex(0xb07a44)
                                   : hex(0x3a2619);
}
Rgb outlineColor(Doneness d) {
    return d == Doneness::Raw      ? hex(0x6a1820)
           : d == Doneness::Cooked ? hex(0x3e1d0c)
                                   : hex(0x0a0504);
}

// Needs n of at least 1, because the path starts at point 0. With n = 10 the points sit 36 degrees
// apart.
void blobPath(cairo_t* cr, double cx, double cy, double rx, double ry, std::uint32_t seed,
              double wobble, int n) {
    Rng rng(seed);
    std::vector<double> xs(n), ys(n);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        // One factor scales both axes, so a point moves in or out along its own ray and the points
        // keep their order around the centre. A wobble of 0.1 gives factors from 0.9 to 1.1.
        const double k = 1.0 + rng.uniform(-wobble, wobble);
        xs[i] = cx + rx * k * std::cos(a);
        ys[i] = cy + ry * k * std::sin(a);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xs[0], ys[0]);
    for (int i = 0; i < n; ++i) {
        // Catmull-Rom to Bezier.
        const int i0 = (i + n - 1) % n, i1 = i, i2 = (i + 1) % n, i3 = (i + 2) % n;
        // The curve runs from i1 to i2, and its neighbours i0 and i3 set the tangents. Adjoining
        // segments use the same tangent at their shared point, so no corner shows. Indices wrap:
        // for n = 10 and i = 0 they are 9, 0, 1, 2.
        cairo_curve_to(cr, xs[i1] + (xs[i2] - xs[i0]) / 6, ys[i1] + (ys[i2] - ys[i0]) / 6,
                       xs[i2] - (xs[i3] - xs[i1]) / 6, ys[i2] - (ys[i3] - ys[i1]) / 6, xs[i2],
                       ys[i2]);
    }
    cairo_close_path(cr);
}

void capsule(cairo_t* cr, double cx, double cy, double len, double thick, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angleDeg * M_PI / 180);
    roundedRect(cr, -len / 2, -thick / 2, len, thick, thick / 2);
    // Restoring undoes the move and the turn but keeps the path, which cairo does not hold in the
    // saved state. The caller can therefore fill or stroke it in its own coordinates.
    cairo_restore(cr);
}

// span is the nominal size of the piece and scales the gradient, the bars and the sheen, while the
// random texture spreads over the real extents of the path. Marbling and ground specks are drawn
// from the generator before anything that depends on doneness, so one seed keeps them in place
// from raw to burnt.
void meatSurface(cairo_t* cr, const PathFn& path, Tissue tissue, Doneness d, std::uint32_t seed,
                 double span, bool marbled, bool ground) {
    const Tone t = tone(tissue, d);
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The light spot sits up and left of the centre. With span 200 it is a circle of radius 10
    // shifted by 30 units each way, and the shading reaches its darkest at radius 130 and stays
    // dark beyond.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - span * 0.15, cy - span * 0.15,
                                                     span * 0.05, cx, cy, span * 0.65);
    cairo_pattern_add_color_stop_rgb(g, 0, t.light.r, t.light.g, t.light.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, t.base.r, t.base.g, t.base.b);
    cairo_pattern_add_color_stop_rgb(g, 1, t.dark.r, t.dark.g, t.dark.b);
    cairo_set_source(cr, g);
    // The path is preserved because the clip below is made from it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);

    cairo_save(cr);
    cairo_clip(cr);
    Rng rng(seed);
    if (marbled) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Marbling: thin, gently curved streaks of fat, mostly along the cut.
        for (int i = 0; i < 11; ++i) {
            // The margins keep the streaks off the edges; the ranges stay in order only for a box
            // wider than 40 units and taller than 16.
            const double sx = rng.uniform(x0 + 10, x1 - 30), sy = rng.uniform(y0 + 8, y1 - 8);
            const double len = rng.uniform(14, 34), bend = rng.uniform(-6, 6);
            cairo_move_to(cr, sx, sy);
            cairo_curve_to(cr, sx + len / 3, sy + bend, sx + 2 * len / 3, sy - bend, sx + len,
                           sy + rng.uniform(-5, 5));
            cairo_set_line_width(cr, rng.uniform(1.2, 2.6));
            setColor(cr, t.fat, d == Doneness::Burnt ? 0.2 : 0.45);
            cairo_stroke(cr);
        }
    }
    if (ground) {
        for (int i = 0; i < 260; ++i) {
            const double sx = rng.uniform(x0, x1), sy = rng.uniform(y0, y1);
            ellipse(cr, sx, sy, rng.uniform(1.2, 3), rng.uniform(1.2, 2.5));
            // Every third speck is light: 87 of the 260, against 173 dark ones.
            setColor(cr, (i % 3 == 0) ? t.light : t.dark, 0.55);
            cairo_fill(cr);
        }
    }
    if (d != Doneness::Raw) {
        // Grill marks: parallel diagonal bars.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, span * 0.05 + 2);
        // Seventeen bars at 45 degrees, with spacing and width tied to span: for 200 they lie 32
        // units apart horizontally and are 12 thick. They run well past the piece and the clip
        // trims them.
        for (int k = -8; k <= 8; ++k) {
            const double off = k * span * 0.16;
            cairo_move_to(cr, cx + off - span, cy - span * 0.7);
            cairo_line_to(cr, cx + off + span * 0.4, cy + span * 0.7);
        }
        setColor(cr, t.mark, d == Doneness::Cooked ? 0.75 : 0.9);
        cairo_stroke(cr);
    }
    if (d == Doneness::Burnt) {
        for (int i = 0; i < 14; ++i) {
            ellipse(cr, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(4, 14),
                    rng.uniform(3, 10));
            setColor(cr, hex(0x000000), 0.5);
            cairo_fill(cr);
        }
        for (int i = 0; i < 40; ++i) {
            ellipse(cr, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(0.8, 2.2),
                    rng.uniform(0.8, 2.2));
            setColor(cr, hex(0x8a8078), 0.6);
            cairo_fill(cr);
        }
        // The width must be set again, since the grill marks left a much thicker line.
        cairo_set_line_width(cr, 1.2);
        for (int i = 0; i < 6; ++i) {
            double px = rng.uniform(x0, x1), py = rng.uniform(y0, y1);
            cairo_move_to(cr, px, py);
            for (int s = 0; s < 4; ++s) {
                px += rng.uniform(-12, 12);
                py += rng.uniform(-8, 8);
                cairo_line_to(cr, px, py);
            }
            setColor(cr, hex(0xff6a1a), 0.35);
            cairo_stroke(cr);
        }
    } else if (d == Doneness::Raw) {
        ellipse(cr, cx - span * 0.2, cy - span * 0.18, span * 0.22, span * 0.08);
        setColor(cr, {1, 1, 1}, 0.16);
        cairo_fill(cr);
    } else {
        ellipse(cr, cx - span * 0.2, cy - span * 0.2, span * 0.2, span * 0.07);
        setColor(cr, hex(0xffe0a0), 0.18);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // The clip used up the first path, so the outline is traced again. It is stroked after the
    // restore, because under the clip the outer half of the line would be cut off.
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, outlineColor(d));
    cairo_stroke(cr);
}

void plainSurface(cairo_t* cr, const PathFn& path, Rgb color, Doneness d, double shineAlpha) {
    path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The path has to survive this fill, as the clip that follows is taken from it.
    fillVertical(cr, y0, shade(color, 1.15), y1, shade(color, 0.8), true);
    cairo_save(cr);
    cairo_clip(cr);
    if (d != Doneness::Raw) {
        cairo_set_line_width(cr, 5);
        // Spacing is a fixed 22 units here, not scaled to the piece. The bars start from 220 left
        // to 220 right of x0 and lean right by 0.8 of the height, so short pieces show only a few.
        for (int k = -10; k <= 10; ++k) {
            cairo_move_to(cr, x0 + k * 22, y0 - 10);
            cairo_line_to(cr, x0 + k * 22 + (y1 - y0) * 0.8, y1 + 10);
        }
        setColor(cr, hex(0x1a0c06), d == Doneness::Cooked ? 0.35 : 0.6);
        cairo_stroke(cr);
    }
    roundedRect(cr, x0 + 3, y0 + 2, (x1 - x0) * 0.7, (y1 - y0) * 0.3, 6);
    // Burnt pieces ignore shineAlpha and keep just a trace of gloss.
    setColor(cr, {1, 1, 1}, d == Doneness::Burnt ? 0.05 : shineAlpha);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, outlineColor(d));
    cairo_stroke(cr);
}

// The two ends must differ, since the knuckle offset divides by the length. The offset is
// perpendicular to the bone: from (0, 0) to (100, 0) with thick 20, two circles of radius 11 land
// at (100, 9) and (100, -9).
void boneShape(cairo_t* cr, double x0, double y0, double x1, double y1, double thick, Doneness d) {
    const PathFn path = [=](cairo_t* c) {
        const double len = std::hypot(x1 - x0, y1 - y0);
        const double ang = std::atan2(y1 - y0, x1 - x0) * 180 / M_PI;
        capsule(c, (x0 + x1) / 2, (y0 + y1) / 2, len, thick, ang);
        const double nx = -(y1 - y0) / len * thick * 0.45, ny = (x1 - x0) / len * thick * 0.45;
        ellipse(c, x1 + nx, y1 + ny, thick * 0.55, thick * 0.55);
        ellipse(c, x1 - nx, y1 - ny, thick * 0.55, thick * 0.55);
    };
    // Bar and knobs overlap, and the even-odd rule would turn the overlaps into holes. The rule
    // stays set on cr afterwards.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Passing Raw keeps grill bars off the bone and fixes its outline colour and shine; doneness
    // shows only through boneColor.
    plainSurface(cr, path, boneColor(d), Doneness::Raw, 0.35);
}

}  // namespace tizzo::assets
