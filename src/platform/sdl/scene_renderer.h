#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets.h"
#include "platform/scene.h"
#include "platform/sdl/font_library.h"

namespace tizzo {

// Where content units land in the output: pixel = content × scale + offset.
struct ViewTransform {
    double scale = 1, offsetX = 0, offsetY = 0;
};

// An affine map: x' = a·x + b·y + tx, y' = c·x + d·y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Point apply(double x, double y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
    Affine then(const Affine& local) const;    // this ∘ local
    static Affine of(const DisplayObject& o);  // the object's own placement in its parent
};

// Draws a scene graph with an SDL renderer: pictures from the asset pack, rectangles, texts
// in their face, frame animations, clip masks, opacity, scale, rotation and visibility.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, Assets& assets, std::shared_ptr<FontLibrary> fonts);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output to black and draws `root` and everything under it.
    void render(const DisplayObject& root, const ViewTransform& view);
    // Draws `layer` over what the last render left, as part of the same pass (the alerts).
    void drawOver(const DisplayObject& layer, const ViewTransform& view);

private:
    struct PixelClip {
        bool active = false;
        SDL_Rect rect{};
    };
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;  // every pixel fully opaque: drawn without blending when it can be
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    using TextKey = std::tuple<std::string, int, std::string>;

    void draw(const DisplayObject& o, const Affine& parent, double parentAlpha,
              const PixelClip& clip);
    void drawGroup(const Group& g, const Affine& m, double alpha, const PixelClip& clip);
    void drawTexture(SDL_Texture* t, Size box, const Affine& m, double alpha, Colour tint,
                     bool opaque = false);
    // Whether the box of `m` ∘ (centred `box`) lies wholly outside what is drawn.
    bool offOutput(Size box, const Affine& m, const PixelClip& clip) const;
    void drawRect(const Rect& r, const Affine& m, double alpha, const PixelClip& clip);
    void setClip(const PixelClip& clip);
    const Picture& picture(const std::string& path);
    // The pictures a pass is about to draw for the first time, decoded together.
    void decodeNewPictures(const DisplayObject& root, const Affine& view);
    void noteNew(const std::string& path);
    SDL_Texture* textTexture(const Text& t);
    void dropStaleTexts();

    SDL_Renderer* renderer_;
    Assets& assets_;
    std::shared_ptr<FontLibrary> fonts_;
    double viewScale_ = 1;
    std::uint64_t pass_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<std::string, Picture> pictures_;
    std::map<TextKey, TextEntry> texts_;
    std::vector<std::string>* collecting_ = nullptr;  // set while a pass only notes pictures
    std::uint64_t revision_ = ~std::uint64_t{0};      // the scene revision last collected at
};

}  // namespace tizzo
