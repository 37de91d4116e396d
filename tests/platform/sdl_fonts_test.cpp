/*
 * Checks which font file a family name leads to, and that text is measured with a real face
 * instead of an estimate. The results depend on the fonts installed on the machine, so fontconfig
 * is asked directly where the expected answer differs from one machine to another.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <strings.h>

#include <filesystem>

#include "platform/sdl/font_resolver.h"
#include "platform/sdl/ttf_measurer.h"

namespace tizzo {
namespace {

// Lists the fonts that carry this family name. Unlike a fontconfig match, a list never substitutes
// a similar font, so an empty set really means the family is absent.
bool familyInstalled(const std::string& family) {
    FcInit();
    FcPattern* p = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family.c_str(), nullptr);
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* set = FcFontList(nullptr, p, os);
    bool found = set && set->nfont > 0;
    // The set, the object set and the pattern each belong to the caller and are freed separately.
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(os);
    FcPatternDestroy(p);
    return found;
}

TEST(FontResolver, TheAppsFamilyFallsBackToTheSlabSerifOnPurpose) {
    ResolvedFont f = resolveFont("Rockwell");
    ASSERT_TRUE(std::filesystem::is_regular_file(f.file)) << f.file;
    if (familyInstalled("Rockwell")) {
        // Compared without case, as fontconfig itself compares family names.
        EXPECT_EQ(strcasecmp(f.family.c_str(), "Rockwell"), 0) << f.family;
    } else {
        // fontconfig alone would answer with a sans face here.
        EXPECT_EQ(f.family, "Roboto Slab");
        EXPECT_NE(f.file.filename().string().find("Regular"), std::string::npos) << f.file;
    }
}

TEST(FontResolver, InstalledFamiliesAreKeptAndUnknownOnesSubstituted) {
    struct Case {
        const char* asked;
        const char* family;
    };
    // The second case asks in lower case and expects the font's own spelling back. The
    // expectations need DejaVu Sans, DejaVu Serif and Roboto Slab to be installed.
    const Case cases[] = {
        {"DejaVu Sans", "DejaVu Sans"},
        {"dejavu serif", "DejaVu Serif"},
        {"Roboto Slab", "Roboto Slab"},
        {"No Such Face 4711", "Roboto Slab"},
        {"", "Roboto Slab"},
    };
    for (const auto& c : cases) {
        ResolvedFont f = resolveFont(c.asked);
        EXPECT_EQ(f.family, c.family) << c.asked;
        EXPECT_TRUE(std::filesystem::is_regular_file(f.file)) << c.asked;
    }
}

TEST(TtfTextMeasurer, MeasuresWithTheRealFace) {
    TtfTextMeasurer m;
    Size narrow = m.measure("Rockwell", 20, "iiii");
    Size wide = m.measure("Rockwell", 20, "WWWW");
    Size big = m.measure("Rockwell", 40, "WWWW");
    Size empty = m.measure("Rockwell", 20, "");
    Size accented = m.measure("Rockwell", 20, "Però è così");
    // A fixed-width estimate would give the same width to both.
    EXPECT_LT(narrow.w * 1.5, wide.w);
    // Twice the size should give twice the box; the tolerance leaves room for rounding and hinting
    // at each size.
    EXPECT_NEAR(big.w / wide.w, 2.0, 0.15);
    EXPECT_NEAR(big.h / wide.h, 2.0, 0.15);
    EXPECT_EQ(empty.w, 0);
    EXPECT_GT(empty.h, 0);
    // "Per" is what comes before the first accented letter, so a measurement that stopped there
    // would not be wider.
    EXPECT_GT(accented.w, m.measure("Rockwell", 20, "Per").w);
    // The same text measures the same each time (the face is cached per size).
    EXPECT_EQ(m.measure("Rockwell", 20, "WWWW").w, wide.w);
}

}  // namespace
}  // namespace tizzo
