#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/sdl/font_resolver.h"

namespace tizzo {

// The open faces, one per family and pixel size, shared by the text measurer and the
// renderers so that a text is measured and drawn with the same face.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face of `family` at `pixelSize` (at least 1), its bold face when `bold`; null when
    // no face can be opened.
    TTF_Font* font(const std::string& family, int pixelSize, bool bold = false);
    // The installed face chosen for a family.
    const ResolvedFont& resolved(const std::string& family, bool bold = false);

private:
    bool ready_ = false;
    std::map<std::pair<std::string, bool>, ResolvedFont> resolved_;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts_;
};

}  // namespace tizzo
