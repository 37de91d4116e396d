/*
 * Feeds short command scripts to a Driver and checks both the text it prints and the PNG files it
 * writes. ScreenRun owns the folders, the output stream and the driver. Its run() clears the
 * stream before a script, so the result is that script's output alone, while the driver itself
 * lives on from call to call. Two tests plant a single red picture in an otherwise empty pack, so
 * that a pixel or a reported name shows whether it was found.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>

#include "driver/driver.h"
#include "platform/sdl/ttf_measurer.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

struct ScreenRun {
    TempDir docs, temp, shots;
    // The stream and folders are declared before the driver, so the driver is destroyed first,
    // while what it writes to still exists.
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    explicit ScreenRun(const std::filesystem::path& assets) {
        DriverOptions o;
        o.platform.assets = assets;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        o.platform.measurer = std::make_shared<TtfTextMeasurer>();
        driver = std::make_unique<Driver>(o, out);
    }
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
};

// A pack with nothing but the wipe's opaque cover, in red.
void writeCover(const std::filesystem::path& pack) {
    // IMG_SavePNG creates no folders, so "image" must exist first.
    std::filesystem::create_directories(pack / "image");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1316, 640, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, (pack / "image/stacco.png").c_str()), 0);
    SDL_FreeSurface(s);
}

SDL_Color pixelOf(SDL_Surface* s, int x, int y) {
    // A loaded PNG may have another layout, such as 24 bits; after this each pixel is one Uint32.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // The pitch counts bytes, so the row is found on a byte pointer before x counts pixels.
    Uint32 v = reinterpret_cast<Uint32*>(static_cast<Uint8*>(c->pixels) + y * c->pitch)[x];
    SDL_Color out;
    SDL_GetRGBA(v, c->format, &out.r, &out.g, &out.b, &out.a);
    SDL_FreeSurface(c);
    return out;
}

TEST(ScreenCommands, ScreenshotShowsTheFrameAsItIsNow) {
    TempDir pack;
    writeCover(pack.path());
    ScreenRun r(pack.path());
    auto before = (r.shots.path() / "before.png").string();
    auto covered = (r.shots.path() / "covered.png").string();
    // The cover is transparent until the wipe fades it in, and opaque just before the swap.
    EXPECT_EQ(
        r.run("screenshot " + before + "\ngoto home\nwait 1400\nscreenshot " + covered + "\n"), "");
    SDL_Surface* a = IMG_Load(before.c_str());
    SDL_Surface* b = IMG_Load(covered.c_str());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->w, 1316);
    EXPECT_EQ(a->h, 640);
    // (658, 320) is the middle of the 1316 × 640 frame.
    SDL_Color dark = pixelOf(a, 658, 320), red = pixelOf(b, 658, 320);
    EXPECT_EQ(dark.r + dark.g + dark.b, 0);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.g + red.b, 0);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}

TEST(ScreenCommands, ScreenshotRejectsBadUseAndUnwritablePlaces) {
    TempDir pack;
    ScreenRun r(pack.path());
    EXPECT_THROW(r.run("screenshot\n"), DriverError);
    EXPECT_THROW(r.run("screenshot a.png b.png\n"), DriverError);
    EXPECT_THROW(r.run("screenshot " + (r.shots.path() / "no/such/dir/x.png").string() + "\n"),
                 DriverError);
}

TEST(ScreenCommands, MissingListsPicturesAndSoundsThePackLacks) {
    TempDir pack;
    writeCover(pack.path());
    ScreenRun r(pack.path());
    std::string out = r.run("missing\n");
    EXPECT_NE(out.find("missing image/stacco_fiamma1.png\n"), std::string::npos) << out;
    EXPECT_NE(out.find("missing audio/click.mp3\n"), std::string::npos) << out;
    // With its extension and newline, this name cannot match stacco_fiamma1.png.
    EXPECT_EQ(out.find("image/stacco.png\n"), std::string::npos) << out;
    EXPECT_THROW(r.run("missing now\n"), DriverError);
}

TEST(ScreenCommands, TheGeneratedPackHasEverythingStartUpAndTheWipeAskFor) {
    ScreenRun r(TIZZO_ASSET_DIR);
    auto shot = (r.shots.path() / "wipe.png").string();
    EXPECT_EQ(r.run("goto home\nwait 600\nscreenshot " + shot + "\nwait 1600\nmissing\n"),
              "missing none\n");
}

}  // namespace
}  // namespace tizzo
