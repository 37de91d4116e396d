#include "platform/sdl/font_resolver.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

namespace tizzo {

namespace {

// In order of preference when the asked family is missing.
const char* const kSubstitutes[] = {"Roboto Slab", "DejaVu Serif", "DejaVu Sans"};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// The best face fontconfig has for `family`, and whether that face belongs to the family.
bool match(FcConfig* config, const std::string& family, bool bold, ResolvedFont& out) {
    PatternPtr pattern(FcPatternCreate());
    if (!pattern) return false;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr found(FcFontMatch(config, pattern.get(), &result));
    if (!found || result != FcResultMatch) return false;

    FcChar8* file = nullptr;
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return false;
    out.file = reinterpret_cast<const char*>(file);
    out.family.clear();
    // A face may carry several family names (localised, or with the style in it).
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(found.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        const char* n = reinterpret_cast<const char*>(name);
        if (i == 0) out.family = n;
        if (strcasecmp(n, family.c_str()) == 0) {
            out.family = n;
            return true;
        }
    }
    return false;
}

}  // namespace

ResolvedFont resolveFont(const std::string& family, bool bold) {
    ResolvedFont best;
    if (!FcInit()) return best;
    FcConfig* config = FcConfigGetCurrent();
    ResolvedFont candidate;
    if (!family.empty() && match(config, family, bold, candidate)) return candidate;
    // Whatever fontconfig offered stays the last resort.
    best = candidate;
    for (const char* s : kSubstitutes)
        if (match(config, s, bold, candidate)) return candidate;
    return best;
}

}  // namespace tizzo
