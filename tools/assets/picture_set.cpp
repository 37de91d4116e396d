/*
 * Gathers the picture lists of the ten groups into one pack list, and offers a pixel pass that
 * greys a drawn surface. The order of the calls sets the order of the pack. The pass edits memory
 * directly, so it needs an image surface with 32-bit premultiplied pixels.
 */
#include "picture_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tizzo::assets {

PictureList allPictures() {
    PictureList out;
    addShellPictures(out);
    addStationPictures(out);
    addFoodPictures(out);
    addOrderPictures(out);
    addDrinkPictures(out);
    addResultPictures(out);
    addMenuPictures(out);
    addCommunityPictures(out);
    addHomePictures(out);
    addPromoPictures(out);
    return out;
}

void desaturate(cairo_t* cr, double lightness, double alpha) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = row[x];
            const double a = (p >> 24) & 0xff;
            if (a == 0) continue;
            // Premultiplied ARGB: grey from luma, then scale by the new opacity.
            const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            const double luma = 0.3 * r + 0.59 * g + 0.11 * b;
            const double na = a * alpha;
            // The cap keeps grey from exceeding the opacity, as premultiplied pixels require.
            // Opaque white with lightness 0.5 and alpha 0.5 gives min(127.5, 79.05), so grey 79
            // under opacity 128.
            const double grey = std::min(na, (luma * lightness + a * 0.12) * alpha);
            const auto gv = static_cast<std::uint32_t>(std::lround(grey));
            row[x] =
                (static_cast<std::uint32_t>(std::lround(na)) << 24) | (gv << 16) | (gv << 8) | gv;
        }
    }
    // Cairo must be told that the pixels changed behind its back.
    cairo_surface_mark_dirty(s);
}

}  // namespace tizzo::assets
