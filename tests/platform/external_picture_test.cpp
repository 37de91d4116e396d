/*
 * Writes small files by hand, gives them to Assets and checks the size it reads from their
 * headers, with 0 x 0 standing for a file that is not to be shown. Each file is written before it
 * is registered, and the key returned is then what finds both its path and its size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// The bytes of a JPEG up to its frame header: SOI, an APP0 segment, then SOFn.
std::string jpeg(int marker, int w, int h) {
    std::string s = "\xFF\xD8";
    // The lengths are given because the literals contain zero bytes, at which a plain char pointer
    // would end the string.
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    s += '\xFF';
    s += static_cast<char>(marker);
    s += std::string("\x00\x11\x08", 3);
    // Height comes before width, high byte first: 500 goes in as 0x01 0xF4.
    s += static_cast<char>(h >> 8);
    s += static_cast<char>(h & 0xFF);
    s += static_cast<char>(w >> 8);
    s += static_cast<char>(w & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
}

TEST(ExternalPictures, ReadTheirSizeFromAPngOrAJpegHeaderAndNothingElse) {
    TempDir dir;
    struct Caso {
        const char* nome;
        std::string bytes;
        double w, h;  // 0 x 0: not a picture to show
    };
    std::ifstream png(std::string(TIZZO_ASSET_DIR) + "/image/promo/promo_timer.png",
                      std::ios::binary);
    const std::string pngBytes((std::istreambuf_iterator<char>(png)), {});
    // Cutting the JPEG at 25 bytes (2 + 18 + 2 + 3) keeps the marker and length but stops just
    // before the height. 60000 fits its 16-bit field, so that file is refused for its size and not
    // for a broken header.
    const Caso casi[] = {
        {"baseline.jpg", jpeg(0xC0, 800, 500), 800, 500},
        {"progressive.jpg", jpeg(0xC2, 1316, 640), 1316, 640},
        {"picture.png", pngBytes, 40, 40},
        {"page.html", "<html>404</html>", 0, 0},
        {"truncated.jpg", jpeg(0xC0, 800, 500).substr(0, 25), 0, 0},
        {"empty.jpg", "", 0, 0},
        {"zero.jpg", jpeg(0xC0, 0, 500), 0, 0},
        {"huge.jpg", jpeg(0xC0, 60000, 60000), 0, 0},
    };
    Assets assets(dir.path() / "pack");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::ofstream(dir.path() / c.nome, std::ios::binary) << c.bytes;
        const std::string key = assets.addExternalPicture(dir.path() / c.nome);
        EXPECT_EQ(assets.resolve(key), dir.path() / c.nome);
        const Size s = assets.imageSize(key);
        EXPECT_EQ(s.w, c.w);
        EXPECT_EQ(s.h, c.h);
    }
    // A file written again gets a key of its own; keys are not paths of the pack.
    const std::string a = assets.addExternalPicture(dir.path() / "baseline.jpg");
    const std::string b = assets.addExternalPicture(dir.path() / "baseline.jpg");
    EXPECT_NE(a, b);
    EXPECT_NE(assets.resolve("external:99:baseline.jpg"), dir.path() / "baseline.jpg")
        << "only a file given to the assets resolves outside the pack";
}

}  // namespace
}  // namespace tizzo
