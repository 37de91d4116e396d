#pragma once

#include <memory>

#include "platform/scene.h"
#include "platform/sdl/font_library.h"

namespace tizzo {

// Measures texts with the real face, at the size given in content units.
class TtfTextMeasurer : public TextMeasurer {
public:
    explicit TtfTextMeasurer(std::shared_ptr<FontLibrary> fonts = std::make_shared<FontLibrary>());
    Size measure(const std::string& font, double size, const std::string& utf8) override;
    const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

private:
    std::shared_ptr<FontLibrary> fonts_;
    FixedWidthMeasurer fallback_;
};

// The pixel size a face is opened at for a text size.
int fontPixelSize(double size);

}  // namespace tizzo
