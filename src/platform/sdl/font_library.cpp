#include "platform/sdl/font_library.h"

#include <algorithm>

namespace tizzo {

// SDL_ttf counts its initialisations, so every library may init and quit on its own; it
// needs no SDL video.
FontLibrary::FontLibrary() : ready_(TTF_Init() == 0) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ready_) TTF_Quit();
}

const ResolvedFont& FontLibrary::resolved(const std::string& family, bool bold) {
    const auto key = std::make_pair(family, bold);
    auto it = resolved_.find(key);
    if (it == resolved_.end()) it = resolved_.emplace(key, resolveFont(family, bold)).first;
    return it->second;
}

TTF_Font* FontLibrary::font(const std::string& family, int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    pixelSize = std::max(1, pixelSize);
    auto key = std::make_tuple(family, pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const ResolvedFont& r = resolved(family, bold);
    // A face that cannot be opened is remembered as null, so it is not retried each frame.
    TTF_Font* f = r.file.empty() ? nullptr : TTF_OpenFont(r.file.c_str(), pixelSize);
    // A family without a bold face of its own gets its regular one thickened.
    if (f && bold && r.file == resolved(family, false).file) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts_.emplace(key, f);
    return f;
}

}  // namespace tizzo
