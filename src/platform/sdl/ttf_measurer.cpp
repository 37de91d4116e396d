#include "platform/sdl/ttf_measurer.h"

#include <algorithm>
#include <cmath>

namespace tizzo {

int fontPixelSize(double size) {
    return std::max(1, static_cast<int>(std::lround(size)));
}

TtfTextMeasurer::TtfTextMeasurer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

Size TtfTextMeasurer::measure(const std::string& font, double size, const std::string& utf8) {
    TTF_Font* f = fonts_ ? fonts_->font(font, fontPixelSize(size)) : nullptr;
    int w = 0, h = 0;
    // Without any installed face (or with text SDL_ttf refuses) the layout still gets sizes.
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0)
        return fallback_.measure(font, size, utf8);
    return {static_cast<double>(w), static_cast<double>(h)};
}

}  // namespace tizzo
