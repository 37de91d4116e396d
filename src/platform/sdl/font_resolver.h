#pragma once

#include <filesystem>
#include <string>

namespace tizzo {

struct ResolvedFont {
    std::filesystem::path file;
    std::string family;  // the family of the face found; "" when none was
};

// Finds the installed face for a font family. fontconfig answers every query with some
// face, so the answer is checked: when the family itself is not installed a slab serif
// close to the app's face is chosen on purpose, then plain fallbacks.
// `bold` asks for the family's bold face.
ResolvedFont resolveFont(const std::string& family, bool bold = false);

}  // namespace tizzo
