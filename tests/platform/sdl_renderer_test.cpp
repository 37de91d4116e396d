/*
 * Draws small scenes into a 400 by 200 offscreen canvas and compares single pixels with positions
 * worked out by hand. The fixture builds a tree of groups and objects under one root, and writes
 * its pictures as PNG files into a temporary asset folder, so they take the usual way through
 * assets, decoding and drawing. A test first builds its scene, then calls draw, then reads pixels;
 * a change to the tree shows after the next draw. Later tests compare against SDL itself: one with
 * a reference renderer fed the same placements, one with SDL_image loading each file alone.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/picture_decoder.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/ttf_measurer.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// Colour components run from 0 to 1 here, while pixels read back run from 0 to 255.
constexpr Colour kRed{1, 0, 0, 1};
constexpr Colour kGreen{0, 1, 0, 1};
constexpr Colour kWhite{1, 1, 1, 1};

// A small canvas with a scene of its own and an asset folder for made-up pictures.
struct Canvas : ::testing::Test {
    // The members depend on their order: the assets take the folder, and the canvas takes the
    // assets and the fonts, so each must be declared after what it uses.
    TempDir dir;
    Assets assets{dir.path()};
    std::shared_ptr<FontLibrary> fonts = std::make_shared<FontLibrary>();
    // Measurer and canvas share one font library, so a text's box and its drawing rest on the same
    // faces.
    TtfTextMeasurer measurer{fonts};
    OffscreenCanvas canvas{400, 200, assets, fonts};
    std::shared_ptr<Group> root = std::make_shared<Group>();

    // Places an object in its parent, or in the root when none is given, and hands it back in its
    // own type, so a test can go on to set scale, rotation or alpha on the result.
    template <typename T>
    std::shared_ptr<T> add(std::shared_ptr<T> o, double x, double y, Group* parent = nullptr) {
        o->x = x;
        o->y = y;
        (parent ? *parent : *root).insert(o);
        return o;
    }
    // The position is the rectangle's centre in the parent's coordinates, not its corner.
    std::shared_ptr<Rect> rect(double w, double h, Colour c, double x, double y,
                               Group* parent = nullptr) {
        return add(std::make_shared<Rect>(w, h, c), x, y, parent);
    }
    std::shared_ptr<Group> group(double x, double y, Group* parent = nullptr) {
        return add(std::make_shared<Group>(), x, y, parent);
    }
    // A picture whose left half is `left` and right half `right`.
    std::string picture(const std::string& name, int w, int h, SDL_Color left, SDL_Color right) {
        std::filesystem::create_directories(dir.path() / "image");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // With an odd width the right half takes the extra column: 5 gives 2 and 3.
        SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
        // SDL_FillRect writes the value without blending, so a translucent colour keeps its alpha
        // in the file.
        SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
        std::string path = "image/" + name;
        EXPECT_EQ(IMG_SavePNG(s, (dir.path() / path).c_str()), 0);
        SDL_FreeSurface(s);
        // Relative to the asset folder, the form in which images and the list of missing files
        // name it.
        return path;
    }
    std::shared_ptr<Image> image(const std::string& path, double x, double y) {
        return add(std::make_shared<Image>(path, assets.imageSize(path)), x, y);
    }
    // The assertion leaves just this helper when the canvas is not usable; the test itself goes on
    // to its pixel checks.
    void draw() {
        ASSERT_TRUE(canvas.ok());
        canvas.render(*root);
    }
    // The pixel's colour as 0xRRGGBB.
    unsigned rgb(int x, int y) const {
        SDL_Color c = canvas.pixel(x, y);
        // Alpha is left out, so a black pixel and one where nothing was drawn both read as 0.
        return (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b;
    }
};

TEST_F(Canvas, RectsArePlacedByTheirCentreAndStackInOrder) {
    rect(100, 50, kRed, 100, 50);
    rect(20, 20, kGreen, 140, 50);  // over the red one's right edge
    draw();
    // Red covers x 50 to 150 and y 25 to 75, green x 130 to 150 and y 40 to 60. The probes lie a
    // few pixels either side of these edges, and 145 is in both, where the later object must win.
    EXPECT_EQ(rgb(100, 50), 0xFF0000u);
    EXPECT_EQ(rgb(51, 26), 0xFF0000u);
    EXPECT_EQ(rgb(48, 50), 0x000000u);
    EXPECT_EQ(rgb(100, 22), 0x000000u);
    EXPECT_EQ(rgb(145, 50), 0x00FF00u);
    EXPECT_EQ(rgb(155, 50), 0x000000u);
}

TEST_F(Canvas, ClipMasksCutTheirChildrenAndNestedMasksIntersect) {
    auto outer = group(100, 100);
    outer->clip = ClipRect{0, 0, 40, 40};  // content x 80..120
    rect(300, 300, kGreen, 0, 0, outer.get());
    auto shifted = group(250, 100);
    shifted->clip = ClipRect{0, 0, 40, 40};  // content x 230..270
    auto inner = group(20, 0, shifted.get());
    inner->clip = ClipRect{0, 0, 40, 40};  // content x 250..290, shown only up to 270
    // Centred at 270, this covers x 120 to 420, far more than the masks, so the visible edges come
    // from the masks alone: 250 to 270.
    rect(300, 300, kRed, 0, 0, inner.get());
    draw();
    EXPECT_EQ(rgb(100, 100), 0x00FF00u);
    EXPECT_EQ(rgb(82, 118), 0x00FF00u);
    EXPECT_EQ(rgb(77, 100), 0x000000u);
    EXPECT_EQ(rgb(100, 123), 0x000000u);
    EXPECT_EQ(rgb(260, 100), 0xFF0000u);
    EXPECT_EQ(rgb(245, 100), 0x000000u);  // inside the outer mask, outside the inner
    EXPECT_EQ(rgb(275, 100), 0x000000u);  // inside the inner mask, outside the outer
}

TEST_F(Canvas, ClipMaskFollowsItsGroupsPlacement) {
    auto g = group(200, 100);
    g->xScale = g->yScale = 2;
    // In the group's own units the mask runs from 0 to 20 across and -10 to 10 down. Doubled and
    // moved to 200, 100 this gives the ranges noted here.
    g->clip = ClipRect{10, 0, 20, 20};  // content x 200..240, y 80..120
    rect(300, 300, kWhite, 0, 0, g.get());
    draw();
    EXPECT_EQ(rgb(202, 82), 0xFFFFFFu);
    EXPECT_EQ(rgb(238, 118), 0xFFFFFFu);
    EXPECT_EQ(rgb(197, 100), 0x000000u);
    EXPECT_EQ(rgb(243, 100), 0x000000u);
}

TEST_F(Canvas, ClipMasksCutPicturesAndTextsToo) {
    std::string p = picture("red.png", 100, 100, {255, 0, 0, 255}, {255, 0, 0, 255});
    auto g = group(100, 100);
    g->clip = ClipRect{0, 0, 40, 40};
    auto img = add(std::make_shared<Image>(p, assets.imageSize(p)), 0, 0, g.get());
    // Turned by 45 degrees the picture still reaches about 70 pixels from its centre along the
    // axes, so it fills the whole mask, corners included; the probe at 118, 82 relies on that.
    img->rotation = 45;  // the software renderer's rotating copy must clip as well
    auto words = group(300, 100);
    words->clip = ClipRect{0, 0, 20, 20};
    add(std::make_shared<Text>(measurer, "MMMMMMMM", "Rockwell", 60, kWhite), 0, 0, words.get());
    draw();
    EXPECT_EQ(rgb(100, 100), 0xFF0000u);
    EXPECT_EQ(rgb(118, 82), 0xFF0000u);
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 200; ++y) {
            // Adding 0.5 tests the pixel's centre, so a mask from 80 to 120 holds pixels 80 to 119
            // and no pixel lies on the edge.
            bool inMask = (std::abs(x + 0.5 - 100) < 20 && std::abs(y + 0.5 - 100) < 20) ||
                          (std::abs(x + 0.5 - 300) < 10 && std::abs(y + 0.5 - 100) < 10);
            if (!inMask) {
                // Stops at the first stray pixel; otherwise a broken mask could report tens of
                // thousands.
                ASSERT_EQ(rgb(x, y), 0x000000u) << x << "," << y;
            }
        }
}

TEST_F(Canvas, OpacityMultipliesDownTheTree) {
    rect(40, 40, kWhite, 30, 30)->alpha = 0.5;
    auto half = group(0, 0);
    half->alpha = 0.5;
    rect(40, 40, kWhite, 90, 30, half.get())->alpha = 0.5;
    rect(40, 40, Colour{1, 1, 1, 0.5}, 150, 30, half.get());
    draw();
    // One half of 255 is about 128, and two halves, 0.5 × 0.5, leave about 64. The third rectangle
    // has its second half in the colour's alpha rather than the object's, and must come out the
    // same. The tolerance allows for rounding at each step.
    EXPECT_NEAR(canvas.pixel(30, 30).r, 128, 2);
    EXPECT_NEAR(canvas.pixel(90, 30).r, 64, 2);
    EXPECT_NEAR(canvas.pixel(150, 30).g, 64, 2);
}

TEST_F(Canvas, HiddenOrTransparentObjectsDrawNothing) {
    rect(40, 40, kWhite, 30, 30)->visible = false;
    rect(40, 40, kWhite, 90, 30)->alpha = 0;
    auto hidden = group(0, 0);
    hidden->visible = false;
    rect(40, 40, kWhite, 150, 30, hidden.get());
    auto zero = group(210, 30);
    // One axis at zero is enough to leave no area, although yScale is untouched.
    zero->xScale = 0;
    rect(40, 40, kWhite, 0, 0, zero.get());
    draw();
    for (int x : {30, 90, 150, 210}) EXPECT_EQ(rgb(x, 30), 0x000000u) << x;
}

TEST_F(Canvas, RotationTurnsObjectsAboutTheirCentreAndGroupsAboutTheirOrigin) {
    rect(100, 10, kRed, 60, 100)->rotation = 90;  // now 10 wide, 100 high
    auto turned = group(200, 100);
    turned->rotation = 90;
    // The y axis points down, so a quarter turn clockwise takes the offset 50, 0 to 0, 50: the
    // square ends up at 200, 150 and not at 250, 100.
    rect(10, 10, kGreen, 50, 0, turned.get());  // lands 50 below the group
    auto tilted = rect(60, 60, kWhite, 330, 100);
    tilted->rotation = 45;
    draw();
    EXPECT_EQ(rgb(60, 145), 0xFF0000u);
    EXPECT_EQ(rgb(60, 55), 0xFF0000u);
    // Inside the red bar if it had not been turned, when it would span x 10 to 110.
    EXPECT_EQ(rgb(100, 100), 0x000000u);
    EXPECT_EQ(rgb(200, 150), 0x00FF00u);
    EXPECT_EQ(rgb(250, 100), 0x000000u);
    // A square on its corner reaches further along the axes than its half side...
    EXPECT_EQ(rgb(330, 100 - 38), 0xFFFFFFu);
    // Half the diagonal of a 60 square is about 42, so 38 along an axis is inside though half the
    // side is 30. At the corner, 27 + 27 = 54 is more than 42 and so outside.
    EXPECT_EQ(rgb(330 + 38, 100), 0xFFFFFFu);
    // ...and leaves its bounding box's corners empty.
    EXPECT_EQ(rgb(330 - 27, 100 - 27), 0x000000u);
}

TEST_F(Canvas, ScaleOfGroupsAndObjectsCombines) {
    auto g = group(100, 100);
    g->xScale = 2;
    g->yScale = 3;
    // The group's scale stretches the offset as well: 20 × 2 = 40, added to 100. The object's own
    // scale below changes its size but leaves this centre where it is.
    auto r = rect(10, 10, kWhite, 20, 0, g.get());  // centre at 140, 20 × 30
    r->xScale = 1.5;                                // 30 × 30
    draw();
    // The square covers x 125 to 155 and y 85 to 115. These two probes are just inside opposite
    // corners, the next two just outside the left and bottom edges.
    EXPECT_EQ(rgb(126, 86), 0xFFFFFFu);
    EXPECT_EQ(rgb(154, 114), 0xFFFFFFu);
    EXPECT_EQ(rgb(122, 100), 0x000000u);
    EXPECT_EQ(rgb(140, 118), 0x000000u);
}

TEST_F(Canvas, PicturesDrawAtTheirNaturalSizeAndMirrorWithNegativeScale) {
    std::string p = picture("half.png", 40, 20, {255, 0, 0, 255}, {0, 0, 255, 255});
    image(p, 50, 50);
    // A negative scale mirrors the picture about its own centre, so it stays at x 130 to 170 with
    // its halves swapped.
    image(p, 150, 50)->xScale = -1;
    auto turned = image(p, 250, 50);
    turned->rotation = 90;  // red half now on top
    draw();
    EXPECT_EQ(rgb(35, 50), 0xFF0000u);
    EXPECT_EQ(rgb(65, 50), 0x0000FFu);
    EXPECT_EQ(rgb(50, 62), 0x000000u);
    EXPECT_EQ(rgb(135, 50), 0x0000FFu);
    EXPECT_EQ(rgb(165, 50), 0xFF0000u);
    EXPECT_EQ(rgb(250, 35), 0xFF0000u);
    EXPECT_EQ(rgb(250, 65), 0x0000FFu);
    // Would be blue if the picture still lay flat, from 230 to 270; upright it ends at 260.
    EXPECT_EQ(rgb(265, 50), 0x000000u);
}

TEST_F(Canvas, PictureTransparencyBlendsAndMissingPicturesDrawNothing) {
    // The left half is white at about half strength, the right half fully transparent.
    std::string p = picture("glass.png", 40, 40, {255, 255, 255, 128}, {255, 255, 255, 0});
    rect(100, 100, kRed, 50, 50);
    image(p, 50, 50);
    image("image/nowhere.png", 150, 50);
    draw();
    SDL_Color mixed = canvas.pixel(40, 50);
    // White over red leaves red at 255 and lifts green to about 128. The right half must show the
    // red below unchanged, even though its stored colour is white.
    EXPECT_EQ(mixed.r, 255);
    EXPECT_NEAR(mixed.g, 128, 2);
    EXPECT_EQ(rgb(60, 50), 0xFF0000u);
    EXPECT_EQ(rgb(150, 50), 0x000000u);
    EXPECT_TRUE(assets.missing().count("image/nowhere.png"));
    EXPECT_FALSE(assets.missing().count(p));
}

TEST_F(Canvas, FrameAnimationsShowTheirCurrentImage) {
    std::string red = picture("anim0001.png", 20, 20, {255, 0, 0, 255}, {255, 0, 0, 255});
    std::string green = picture("anim0002.png", 20, 20, {0, 255, 0, 255}, {0, 255, 0, 255});
    auto anim = add(std::make_shared<FrameAnim>(std::vector<std::string>{red, green},
                                                std::vector<Size>{{20, 20}, {20, 20}}),
                    50, 50);
    draw();
    EXPECT_EQ(rgb(50, 50), 0xFF0000u);
    // Frames count from 1: 2 picks the second picture, and the first shows before any call.
    anim->setFrame(2);
    draw();
    EXPECT_EQ(rgb(50, 50), 0x00FF00u);
}

TEST_F(Canvas, TextsAreDrawnInsideTheirMeasuredBoxInTheirColour) {
    auto t = add(std::make_shared<Text>(measurer, "HHHH", "Rockwell", 40, kRed), 200, 100);
    Size box = t->size();
    // Makes sure there is a real box, or the comparison with it below would prove little.
    ASSERT_GT(box.w, 40);
    draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) {
            SDL_Color c = canvas.pixel(x, y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            // Smoothed edges mix red with the black ground, so red may vary but green must stay 0.
            EXPECT_EQ(c.g, 0);
            // The extra pixel on each side allows for the box's fractional size and the text's
            // placement on whole pixels.
            bool inBox = std::abs(x + 0.5 - 200) <= box.w / 2 + 1 &&
                         std::abs(y + 0.5 - 100) <= box.h / 2 + 1;
            (inBox ? lit : outside) += 1;
        }
    // Without this, a text that was not drawn at all would pass, as it leaves nothing outside its
    // box.
    EXPECT_GT(lit, 200);
    EXPECT_EQ(outside, 0);
}
}  // namespace
}  // namespace tizzo

namespace tizzo {
namespace {

// Opaque pictures are copied without blending where that gives the same pixels, and what
// lies wholly off the canvas is skipped: the canvas must match SDL blending every picture,
// placed anywhere, scaled, faded, turned or half off the edge.
TEST_F(Canvas, OpaquePicturesMatchBlendedCopiesWhereverTheyAre) {
    std::string opaque = picture("opaque.png", 60, 40, {200, 30, 40, 255}, {10, 220, 90, 255});
    std::string glass = picture("glass2.png", 60, 40, {255, 255, 255, 100}, {0, 0, 255, 255});
    struct Case {
        const char* what;
        double x, y, scale, alpha, rotation;
    } cases[] = {
        {"in place", 100, 60, 1, 1, 0},         {"between pixels", 100.4, 60.6, 1, 1, 0},
        {"shrunk", 120, 80, 0.7, 1, 0},         {"grown", 200, 100, 1.6, 1, 0},
        {"faded", 100, 60, 1, 0.5, 0},          {"turned", 150, 90, 1, 1, 30},
        {"half off the left", 5, 100, 1, 1, 0}, {"half off the bottom", 300, 195, 1.3, 1, 0},
        {"wholly off", -200, 100, 1, 1, 0},
    };
    // The reference has the canvas's size and is filled by SDL's software renderer, so both sides
    // can be compared pixel by pixel.
    SDL_Surface* ref = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(ref);
    ASSERT_TRUE(r);
    SDL_Texture* background = IMG_LoadTexture(r, (dir.path() / glass).c_str());
    SDL_Texture* tex = IMG_LoadTexture(r, (dir.path() / opaque).c_str());
    // Both textures are blended, the opaque one too: that is the plain way whose result the canvas
    // must reach. Linear scaling is set because the shrunk, grown and turned cases depend on the
    // filter.
    for (SDL_Texture* t : {background, tex}) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    for (const auto& c : cases) {
        // Empties the tree so that the last case's pictures are not drawn again; the canvas itself
        // is kept for the next case.
        root->clear();
        auto back = image(glass, 200, 100);
        // Stretches the 60 by 40 picture over the whole canvas. A ground of several colours shows
        // up wrong blending that plain black could hide.
        back->xScale = 400.0 / 60;
        back->yScale = 200.0 / 40;
        auto pic = image(opaque, c.x, c.y);
        pic->xScale = pic->yScale = c.scale;
        pic->alpha = c.alpha;
        pic->rotation = c.rotation;
        draw();

        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_FRect full{0, 0, 400, 200};
        SDL_RenderCopyF(r, background, nullptr, &full);
        float w = static_cast<float>(60 * c.scale), h = static_cast<float>(40 * c.scale);
        // SDL places by the top left corner, the scene by the centre. The shrunk case is 42 by 28
        // around 120, 80, so its corner is at 99, 66.
        SDL_FRect dst{static_cast<float>(c.x) - w / 2, static_cast<float>(c.y) - h / 2, w, h};
        // Set in every round because the texture is shared; otherwise the faded case's 128 would
        // carry over to the turned one.
        SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::lround(c.alpha * 255)));
        // With no centre given, SDL turns the copy about the middle of its target, as the scene
        // does with objects.
        if (c.rotation != 0)
            SDL_RenderCopyExF(r, tex, nullptr, &dst, c.rotation, nullptr, SDL_FLIP_NONE);
        else
            SDL_RenderCopyF(r, tex, nullptr, &dst);
        // SDL may queue its drawing; the flush brings it into the surface before the pixels are
        // read directly.
        SDL_RenderFlush(r);

        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x) {
                // The pitch counts bytes and the pixels are four bytes each, hence the division.
                Uint32 want = static_cast<const Uint32*>(ref->pixels)[y * ref->pitch / 4 + x];
                SDL_Color got = canvas.pixel(x, y);
                Uint8 wr, wg, wb, wa;
                SDL_GetRGBA(want, ref->format, &wr, &wg, &wb, &wa);
                // Colours must match exactly, with no tolerance; alpha is not compared.
                if (got.r != wr || got.g != wg || got.b != wb) ++differing;
            }
        EXPECT_EQ(differing, 0) << c.what;
    }
    // The renderer goes first, taking its textures with it, because it draws into the surface
    // freed after it.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ref);
}

// Pictures that come together are decoded together on several threads: what they decode to
// must be what SDL_image makes of each file alone, whatever the file's colour type, and a
// file that cannot be read costs only itself.
TEST_F(Canvas, PicturesDecodedTogetherMatchSdlImage) {
    std::filesystem::create_directories(dir.path() / "image");
    // Writes the surface and frees it, so a surface handed in must not be used afterwards.
    auto save = [&](const std::string& name, SDL_Surface* s) {
        auto file = dir.path() / "image" / name;
        EXPECT_EQ(IMG_SavePNG(s, file.c_str()), 0) << name;
        SDL_FreeSurface(s);
        return file;
    };
    // Gives neighbouring pixels different colours, so swapped channels or shifted rows show up.
    // Alpha goes through 255, 155 and 55; a format without alpha drops it, which makes the same
    // pattern opaque there.
    auto pattern = [](SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Filling one-pixel rectangles lets SDL write the 24-bit and 32-bit layouts
                // through the same code.
                SDL_Rect px{x, y, 1, 1};
                SDL_FillRect(s, &px,
                             SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7),
                                         static_cast<Uint8>(y * 11), static_cast<Uint8>(x ^ y),
                                         static_cast<Uint8>(255 - (x + y) % 3 * 100)));
            }
        return s;
    };
    // One byte per pixel, an index into the palette. The four colours set here have full alpha, so
    // the file must be reported as opaque.
    SDL_Surface* palette = SDL_CreateRGBSurfaceWithFormat(0, 17, 9, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[4] = {
        {10, 20, 30, 255}, {200, 100, 50, 255}, {0, 255, 0, 255}, {9, 9, 9, 255}};
    SDL_SetPaletteColors(palette->format->palette, colours, 0, 4);
    // Rows are found by the pitch, which can be larger than the width.
    for (int y = 0; y < palette->h; ++y)
        for (int x = 0; x < palette->w; ++x)
            static_cast<Uint8*>(palette->pixels)[y * palette->pitch + x] =
                static_cast<Uint8>((x + y) % 4);
    struct Case {
        const char* what;
        std::filesystem::path file;
        bool opaque;
    } cases[] = {
        {"with alpha",
         save("alpha.png",
              pattern(SDL_CreateRGBSurfaceWithFormat(0, 31, 23, 32, SDL_PIXELFORMAT_RGBA32))),
         false},
        {"without alpha",
         save("rgb.png",
              pattern(SDL_CreateRGBSurfaceWithFormat(0, 29, 13, 24, SDL_PIXELFORMAT_RGB24))),
         true},
        {"with a palette", save("palette.png", palette), true},
        {"a picture of the pack",
         std::filesystem::path(TIZZO_ASSET_DIR) / "image/home/home_login.png", false},
    };
    // Results are matched to files by position. The two bad files come last, so the good ones keep
    // the same index here and in the cases.
    std::vector<std::filesystem::path> files;
    for (const auto& c : cases) files.push_back(c.file);
    // A valid PNG signature followed by text, so looking at the first bytes alone would not reject
    // it.
    std::ofstream(dir.path() / "image/broken.png") << "\x89PNG\r\n\x1a\nnot a picture";
    files.push_back(dir.path() / "image/broken.png");
    files.push_back(dir.path() / "image/nowhere.png");

    auto decoded = decodePngs(files);
    ASSERT_EQ(decoded.size(), files.size());
    // Runs over the good files; the last two results are checked after the loop.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        ASSERT_TRUE(decoded[i].surface) << c.what;
        SDL_Surface* alone = IMG_Load(c.file.c_str());
        ASSERT_TRUE(alone) << c.what;
        // Brought to the same four-byte layout as the decoded picture, so that rows can be
        // compared as bytes.
        SDL_Surface* want = SDL_ConvertSurfaceFormat(alone, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* got = decoded[i].surface;
        ASSERT_EQ(got->w, want->w) << c.what;
        ASSERT_EQ(got->h, want->h) << c.what;
        // Counts rows, not pixels. Each comparison covers width × 4 bytes and leaves out padding
        // at the row's end, which may differ.
        int differing = 0;
        for (int y = 0; y < got->h; ++y)
            differing += std::memcmp(static_cast<Uint8*>(got->pixels) + y * got->pitch,
                                     static_cast<Uint8*>(want->pixels) + y * want->pitch,
                                     static_cast<std::size_t>(got->w) * 4) != 0;
        EXPECT_EQ(differing, 0) << c.what << ": rows that differ";
        EXPECT_EQ(decoded[i].opaque, c.opaque) << c.what;
        // Asked of the surface as SDL_image loaded it, before conversion, so the flag must agree
        // for palette and 24-bit formats too.
        EXPECT_EQ(decoded[i].opaque, fullyOpaque(alone)) << c.what;
        SDL_FreeSurface(want);
        SDL_FreeSurface(alone);
        // The decoded surface is the caller's to free, like the two made here.
        SDL_FreeSurface(got);
    }
    // The result keeps an entry without a surface for a failed file, so the positions of the
    // others do not shift.
    EXPECT_FALSE(decoded[files.size() - 2].surface) << "a broken file";
    EXPECT_FALSE(decoded[files.size() - 1].surface) << "no file";
}

// A page's new pictures drawn in one pass: each in its place, and one that cannot be
// decoded is reported missing as one drawn alone would be.
TEST_F(Canvas, NewPicturesOfAPassAreDrawnAndABrokenOneIsMissing) {
    std::string red = picture("red.png", 40, 40, {255, 0, 0, 255}, {255, 0, 0, 255});
    std::string blue = picture("blue.png", 40, 40, {0, 0, 255, 255}, {0, 0, 255, 255});
    std::string green = picture("green.png", 40, 40, {0, 255, 0, 255}, {0, 255, 0, 255});
    // A header that passes the size checks over a body that does not decode.
    {
        // Read in binary, as the first bytes are reused unchanged. 33 bytes are the PNG signature
        // (8) and the header chunk (25), so the broken file still states a size of 40 by 40.
        std::ifstream in(dir.path() / red, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(dir.path() / "image/broken.png", std::ios::binary)
            << bytes.substr(0, 33) << std::string(64, '\x55');
    }
    // The broken picture stands between good ones in drawing order, so a failure that ended the
    // pass early would show.
    image(red, 50, 50);
    image(blue, 150, 50);
    image("image/broken.png", 250, 50);
    // Covers x 980 to 1020 on a canvas 400 wide.
    image(green, 1000, 50);  // off the canvas: not decoded for this pass
    draw();
    EXPECT_EQ(rgb(50, 50), 0xFF0000u);
    EXPECT_EQ(rgb(150, 50), 0x0000FFu);
    EXPECT_EQ(rgb(250, 50), 0x000000u);
    EXPECT_TRUE(assets.missing().count("image/broken.png"));
    EXPECT_FALSE(assets.missing().count(red));
    // Being skipped for lying off the canvas must not count as missing, or a picture that moves
    // into view later would be wrongly reported.
    EXPECT_FALSE(assets.missing().count(green));
}

}  // namespace
}  // namespace tizzo
