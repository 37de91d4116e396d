#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets.h"
#include "platform/sdl/offscreen_canvas.h"
#include "support/app_fixture.h"
#include "support/hostile_png.h"
#include "support/log_capture.h"
#include "support/program_run.h"

namespace tizzo {
namespace {

using testing::headlessDriver;
using testing::LogCapture;
using testing::TempDir;
using testing::writeHostilePng;

TEST(PictureBounds, AHeaderClaimingTooManyPixelsMakesThePictureMissing) {
    struct Caso {
        std::uint32_t w, h;
        bool ok;
    } casi[] = {
        {60000, 60000, false},   {4097, 1, false},  {1, 4097, false},
        {0xFFFFFFFFu, 1, false}, {0, 10, false},    {10, 0, false},
        {4096, 4096, true},      {1316, 640, true}, {1, 1, true},
    };
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "image");
    for (const auto& c : casi) {
        const std::string path =
            "image/p" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
        SCOPED_TRACE(path);
        writeHostilePng(dir.path() / path, c.w, c.h);
        LogCapture log;
        Assets assets(dir.path());
        const Size s = assets.imageSize(path);
        EXPECT_EQ(assets.pictureLoadable(path), c.ok);
        EXPECT_EQ(assets.missing().count(path), c.ok ? 0u : 1u);
        EXPECT_EQ(s.w, c.ok ? c.w : 0);
        EXPECT_EQ(s.h, c.ok ? c.h : 0);
        EXPECT_EQ(log.mentions(path), !c.ok) << "a refusal is logged";
    }
    // Not a PNG at all, or cut short: missing too.
    std::ofstream(dir.path() / "image/jpeg.png", std::ios::binary) << "\xFF\xD8\xFF\xE0 JFIF";
    std::ofstream(dir.path() / "image/short.png", std::ios::binary) << "\x89PNG\r\n\x1a\n";
    Assets assets(dir.path());
    for (const char* p : {"image/jpeg.png", "image/short.png", "image/none.png"}) {
        EXPECT_FALSE(assets.pictureLoadable(p)) << p;
        EXPECT_EQ(assets.missing().count(p), 1u) << p;
    }
}

TEST(PictureBounds, TheRendererNeverDecodesARefusedPicture) {
    useHeadlessSdl();
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "image");
    writeHostilePng(dir.path() / "image/huge.png", 60000, 60000);
    Assets assets(dir.path());
    OffscreenCanvas canvas(64, 64, assets, std::make_shared<FontLibrary>());
    ASSERT_TRUE(canvas.ok());
    Group root;
    // Drawn as if the page believed the picture were 64 × 64: only the header check stops it.
    auto huge = std::make_shared<Image>("image/huge.png", Size{64, 64});
    huge->x = 32;
    huge->y = 32;
    root.insert(huge);
    canvas.render(root);
    EXPECT_EQ(assets.missing(), (std::set<std::string>{"image/huge.png"}));
    const SDL_Color c = canvas.pixel(32, 32);
    EXPECT_EQ(c.a, 255);
    EXPECT_EQ(c.r + c.g + c.b, 0) << "nothing drawn";
}

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The whole app on a pack with one hostile picture on the help page: the driver reports it
// missing, and a screenshot of the page finishes in bounded time and memory.
TEST(PictureBounds, TheDriverReportsAHostilePictureOfThePackMissing) {
    TempDir dir;
    const auto pack = dir.path() / "assets";
    std::filesystem::copy(TIZZO_ASSET_DIR, pack, std::filesystem::copy_options::recursive);
    const std::string victim = "image/gioco/gioco_help0001.png";
    std::filesystem::remove(pack / victim);
    writeHostilePng(pack / victim, 60000, 60000);
    auto driver = headlessDriver()
                      .args({"--assets", pack.string(), "--documents", (dir.path() / "d").string()})
                      .script("goto help\nwait 1400\nmissing\nscreenshot " +
                              (dir.path() / "shot.png").string() + "\nmissing\n");
    // A cap on address space far below the 14 GB the picture would take (sanitizers reserve
    // their shadow memory up front, so they run without it).
    if (!underAddressSanitizer()) driver.addressSpaceLimit(3000000ull * 1024);
    const auto r = driver.run();
    const std::string out = r.said();
    EXPECT_EQ(r.status, 0) << out;
    const std::string line = "missing " + victim + "\n";
    EXPECT_NE(out.find(line), std::string::npos) << out;
    EXPECT_NE(out.find(line, out.find(line) + 1), std::string::npos) << "after the screenshot too";
    EXPECT_NE(out.find("claims 60000 x 60000 pixels"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace
}  // namespace tizzo
