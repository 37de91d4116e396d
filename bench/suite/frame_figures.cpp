// One frame of the busy game screen drawn by the game's renderer on SDL's software renderer,
// beside a plain SDL loop that draws the same textures at the same places.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <numbers>

#include "bench/suite/busy_screen.h"
#include "bench/suite/suite.h"
#include "platform/sdl/offscreen_canvas.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/ttf_measurer.h"

namespace tizzo::bench {

namespace {

// Turns a 0 to 1 level into a byte, rounded to nearest: 0.5 gives 127.5 and so 128. Clamping comes
// first because a value past 1 would wrap in the cast.
Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

// What a plain SDL program would issue for the screen: textures made the usual way
// (IMG_LoadTexture, SDL's own blend mode), copied at the places the scene puts them.
class RawLoop {
public:
    // Walks the scene once and keeps a flat list of ops, so draw() never touches the tree and
    // later scene changes do not show. The renderer must exist before collect() runs, since
    // collecting creates its textures.
    RawLoop(const DisplayObject& root, Assets& assets, FontLibrary& fonts)
        : assets_(assets), fonts_(fonts) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1316, 640, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        collect(root, Affine{}, 1.0, std::nullopt);
    }
    // Order matters: destroying a renderer also frees its textures, so they go first, and the
    // surface it draws into goes last.
    ~RawLoop() {
        for (auto& [k, t] : textures_)
            if (t) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    // Filled rectangles count here too, not only texture copies.
    std::size_t copies() const { return ops_.size(); }

    void draw() {
        // The clip set by the last op of the previous frame is still on the renderer; clearing it
        // makes the renderer agree with the null that `clip` starts from.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect* clip = nullptr;
        for (const Op& op : ops_) {
            const SDL_Rect* want = op.clip ? &*op.clip : nullptr;
            // Compares addresses, and each op holds its own rectangle, so the call is skipped only
            // between neighbouring ops that have no clip.
            if (want != clip) {
                SDL_RenderSetClipRect(renderer_, want);
                clip = want;
            }
            if (!op.texture) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b,
                                       op.colour.a);
                SDL_RenderFillRectF(renderer_, &op.dst);
                continue;
            }
            // Set before every copy because ops may share one cached texture, which keeps the
            // modulation of its last use.
            SDL_SetTextureAlphaMod(op.texture, op.colour.a);
            SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
            if (op.angle == 0 && !op.flip)
                SDL_RenderCopyF(renderer_, op.texture, nullptr, &op.dst);
            else
                SDL_RenderCopyExF(renderer_, op.texture, nullptr, &op.dst, op.angle, nullptr,
                                  op.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
        // SDL may queue render commands; flushing makes the drawing happen inside the timed
        // sample.
        SDL_RenderFlush(renderer_);
    }

private:
    // One draw call in output pixels. `dst` is the box before rotation, `angle` is in degrees, and
    // `colour` is the fill of a rectangle or the modulation of a texture.
    struct Op {
        SDL_Texture* texture = nullptr;  // null: a filled rectangle
        SDL_FRect dst{};
        double angle = 0;
        bool flip = false;
        SDL_Color colour{255, 255, 255, 255};
        std::optional<SDL_Rect> clip;
    };

    SDL_Texture* picture(const std::string& path) {
        // The null entry goes in first, so a missing or unloadable picture is remembered as null
        // and not tried again; copy() skips nulls.
        auto [it, fresh] = textures_.emplace(path, nullptr);
        if (fresh && assets_.exists(path))
            it->second = IMG_LoadTexture(renderer_, assets_.resolve(path).c_str());
        return it->second;
    }
    SDL_Texture* text(const Text& t) {
        int px = fontPixelSize(t.fontSize());
        // Colour is left out of the key: glyphs are rendered white and tinted when drawn, so the
        // same words in two colours share one texture.
        std::string key = t.font() + '\n' + std::to_string(px) + '\n' + t.text();
        auto [it, fresh] = textures_.emplace(key, nullptr);
        if (fresh && !t.text().empty())
            if (TTF_Font* f = fonts_.font(t.font(), px))
                if (SDL_Surface* s =
                        TTF_RenderUTF8_Blended(f, t.text().c_str(), {255, 255, 255, 255})) {
                    it->second = SDL_CreateTextureFromSurface(renderer_, s);
                    SDL_FreeSurface(s);
                }
        return it->second;
    }

    // Splits the matrix into scale, rotation and flip, the only forms SDL can copy with. A
    // horizontal mirror (a = -1, d = 1, b = c = 0) gives sx = 1, sy = -1 and an angle of 180, and
    // a vertical flip turned by 180 degrees is that same mirror.
    void copy(SDL_Texture* t, Size box, const Affine& m, double alpha, Colour tint,
              const std::optional<SDL_Rect>& clip) {
        if (!t || box.w <= 0 || box.h <= 0) return;
        double sx = std::hypot(m.a, m.c);
        if (sx < 1e-9) return;
        double sy = (m.a * m.d - m.b * m.c) / sx;
        if (std::abs(sy) < 1e-9) return;
        Op op;
        op.texture = t;
        float w = static_cast<float>(box.w * sx), h = static_cast<float>(box.h * std::abs(sy));
        // The translation is the object's centre, so half the size is taken off to get SDL's top
        // left corner.
        op.dst = {static_cast<float>(m.tx) - w / 2, static_cast<float>(m.ty) - h / 2, w, h};
        op.angle = std::atan2(m.c, m.a) * 180.0 / std::numbers::pi;
        // Rounding noise from atan2 is snapped to zero so that draw() can take the plain copy.
        if (std::abs(op.angle) < 1e-6) op.angle = 0;
        op.flip = sy < 0;
        op.colour = {channel(tint.r), channel(tint.g), channel(tint.b), channel(alpha)};
        op.clip = clip;
        ops_.push_back(op);
    }

    // Goes depth first in child order, so later siblings paint over earlier ones. Alpha multiplies
    // on the way down (0.5 inside 0.5 gives 0.25), and a hidden or fully transparent object drops
    // its whole subtree. `clip` is passed by value, so a group narrows it for its own children
    // only.
    void collect(const DisplayObject& o, const Affine& parent, double parentAlpha,
                 std::optional<SDL_Rect> clip) {
        if (!o.visible) return;
        double alpha = parentAlpha * o.alpha;
        if (alpha <= 0) return;
        Affine m = parent.then(Affine::of(o));
        switch (o.kind()) {
            case ObjectKind::Group: {
                auto& g = static_cast<const Group&>(o);
                if (g.clip) {
                    const ClipRect& c = *g.clip;
                    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                    // Bits 0 and 1 of i pick the corner's side, and corner 0 seeds the limits. A
                    // rotated clip becomes its upright bounding box.
                    for (int i = 0; i < 4; ++i) {
                        Point p =
                            m.apply(c.x + (i & 1 ? c.w : -c.w) / 2, c.y + (i & 2 ? c.h : -c.h) / 2);
                        x0 = i ? std::min(x0, p.x) : p.x;
                        x1 = i ? std::max(x1, p.x) : p.x;
                        y0 = i ? std::min(y0, p.y) : p.y;
                        y1 = i ? std::max(y1, p.y) : p.y;
                    }
                    SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                               0, 0};
                    // Size comes from the rounded edges: 0.4 to 2.6 becomes 0 to 3, width 3, where
                    // rounding the width 2.2 would give 2.
                    r.w = static_cast<int>(std::lround(x1)) - r.x;
                    r.h = static_cast<int>(std::lround(y1)) - r.y;
                    if (clip && !SDL_IntersectRect(&*clip, &r, &r)) return;
                    if (r.w <= 0 || r.h <= 0) return;
                    clip = r;
                }
                for (const auto& c : g.children()) collect(*c, m, alpha, clip);
                break;
            }
            case ObjectKind::Rect: {
                auto& r = static_cast<const Rect&>(o);
                Size s = r.size();
                // Mirroring can swap the two corners, hence the min and abs below.
                Point a = m.apply(-s.w / 2, -s.h / 2), b = m.apply(s.w / 2, s.h / 2);
                Op op;
                op.dst = {static_cast<float>(std::min(a.x, b.x)),
                          static_cast<float>(std::min(a.y, b.y)),
                          static_cast<float>(std::abs(b.x - a.x)),
                          static_cast<float>(std::abs(b.y - a.y))};
                op.colour = {channel(r.fill.r), channel(r.fill.g), channel(r.fill.b),
                             channel(r.fill.a * alpha)};
                op.clip = clip;
                if (op.colour.a > 0 && op.dst.w > 0 && op.dst.h > 0) ops_.push_back(op);
                break;
            }
            case ObjectKind::Image: {
                auto& img = static_cast<const Image&>(o);
                copy(picture(img.path()), img.size(), m, alpha, Colour{}, clip);
                break;
            }
            case ObjectKind::FrameAnim: {
                auto& anim = static_cast<const FrameAnim&>(o);
                copy(picture(anim.currentPath()), anim.size(), m, alpha, Colour{}, clip);
                break;
            }
            case ObjectKind::Text: {
                auto& t = static_cast<const Text&>(o);
                // copy() ignores the tint's alpha, so the text colour's own alpha is multiplied in
                // here.
                copy(text(t), t.size(), m, alpha * t.colour.a, t.colour, clip);
                break;
            }
        }
    }

    Assets& assets_;
    FontLibrary& fonts_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::vector<Op> ops_;
};

}  // namespace

void frameFigures(int rounds) {
    BusyScreen busy;
    auto& hp = busy.driver().headless();
    auto* ttf = dynamic_cast<TtfTextMeasurer*>(hp.measurer.get());
    // Sharing the measurer's fonts lets both sides draw text with the same faces.
    auto fonts = ttf ? ttf->fonts() : std::make_shared<FontLibrary>();
    OffscreenCanvas canvas(1316, 640, hp.assets, fonts);
    // The stage is not advanced after this snapshot, so both loops keep drawing the same frame.
    RawLoop raw(hp.stage.root(), hp.assets, *fonts);
    canvas.render(hp.stage.root());  // every texture made before timing
    raw.draw();
    auto s = interleaved(rounds, {[&] {
                                      auto start = Clock::now();
                                      canvas.render(hp.stage.root());
                                      return elapsedNs(start) / 1e6;
                                  },
                                  [&] {
                                      auto start = Clock::now();
                                      raw.draw();
                                      return elapsedNs(start) / 1e6;
                                  }});
    std::printf("# busy game frame on the software renderer: ms per frame (%zu copies)\n",
                raw.copies());
    // A ratio above 1 means the game's renderer is slower: 3 ms against 2 ms prints 1.5.
    printFigure("frame_vs_raw_sdl", median(s[0]), median(s[1]));
}

}  // namespace tizzo::bench
