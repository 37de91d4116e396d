#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/ttf_measurer.h"

namespace tizzo {

namespace {

constexpr double kEpsilon = 1e-9;
// A text not drawn for this many passes gives its texture back (clocks and scores change
// text every frame).
constexpr std::uint64_t kTextKeepPasses = 120;

Uint8 channel(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

}  // namespace

Affine Affine::then(const Affine& l) const {
    return {a * l.a + b * l.c, a * l.b + b * l.d,        c * l.a + d * l.c,
            c * l.b + d * l.d, a * l.tx + b * l.ty + tx, c * l.tx + d * l.ty + ty};
}

Affine Affine::of(const DisplayObject& o) {
    double r = o.rotation * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {o.xScale * cs, -o.yScale * sn, o.xScale * sn, o.yScale * cs, o.x, o.y};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Assets& assets,
                             std::shared_ptr<FontLibrary> fonts)
    : renderer_(renderer), assets_(assets), fonts_(std::move(fonts)) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [path, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void SceneRenderer::render(const DisplayObject& root, const ViewTransform& view) {
    ++pass_;
    viewScale_ = view.scale;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Affine v{view.scale, 0, 0, view.scale, view.offsetX, view.offsetY};
    draw(root, v, 1.0, PixelClip{});
    SDL_RenderSetClipRect(renderer_, nullptr);
    dropStaleTexts();
}

void SceneRenderer::draw(const DisplayObject& o, const Affine& parent, double parentAlpha,
                         const PixelClip& clip) {
    if (!o.visible) return;
    double alpha = parentAlpha * o.alpha;
    if (alpha <= 0) return;
    Affine m = parent.then(Affine::of(o));
    switch (o.kind()) {
        case ObjectKind::Group:
            drawGroup(static_cast<const Group&>(o), m, alpha, clip);
            break;
        case ObjectKind::Rect:
            drawRect(static_cast<const Rect&>(o), m, alpha);
            break;
        case ObjectKind::Image: {
            auto& img = static_cast<const Image&>(o);
            drawTexture(picture(img.path()), img.size(), m, alpha, Colour{});
            break;
        }
        case ObjectKind::FrameAnim: {
            auto& anim = static_cast<const FrameAnim&>(o);
            drawTexture(picture(anim.currentPath()), anim.size(), m, alpha, Colour{});
            break;
        }
        case ObjectKind::Text: {
            auto& text = static_cast<const Text&>(o);
            drawTexture(textTexture(text), text.size(), m, alpha * text.colour.a, text.colour);
            break;
        }
    }
}

void SceneRenderer::drawGroup(const Group& g, const Affine& m, double alpha,
                              const PixelClip& clip) {
    PixelClip inner = clip;
    if (g.clip) {
        // A rotated mask clips to its upright bounds: SDL clips to screen rectangles only.
        const ClipRect& c = *g.clip;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            Point p = m.apply(c.x + (i & 1 ? c.w : -c.w) / 2, c.y + (i & 2 ? c.h : -c.h) / 2);
            x0 = i ? std::min(x0, p.x) : p.x;
            x1 = i ? std::max(x1, p.x) : p.x;
            y0 = i ? std::min(y0, p.y) : p.y;
            y1 = i ? std::max(y1, p.y) : p.y;
        }
        SDL_Rect r;
        r.x = static_cast<int>(std::lround(x0));
        r.y = static_cast<int>(std::lround(y0));
        r.w = static_cast<int>(std::lround(x1)) - r.x;
        r.h = static_cast<int>(std::lround(y1)) - r.y;
        // Nested masks show only what lies inside all of them.
        if (clip.active && !SDL_IntersectRect(&clip.rect, &r, &r)) return;
        if (r.w <= 0 || r.h <= 0) return;
        inner = {true, r};
        setClip(inner);
    }
    for (const auto& child : g.children()) draw(*child, m, alpha, inner);
    if (g.clip) setClip(clip);
}

void SceneRenderer::setClip(const PixelClip& clip) {
    SDL_RenderSetClipRect(renderer_, clip.active ? &clip.rect : nullptr);
}

void SceneRenderer::drawTexture(SDL_Texture* t, Size box, const Affine& m, double alpha,
                                Colour tint) {
    if (!t || box.w <= 0 || box.h <= 0) return;
    // The placement as scale, then optional flip, then rotation about the centre; what a
    // parent's uneven scale would shear is not representable and is dropped.
    double sx = std::hypot(m.a, m.c);
    if (sx < kEpsilon) return;
    double sy = (m.a * m.d - m.b * m.c) / sx;
    if (std::abs(sy) < kEpsilon) return;
    double angle = std::atan2(m.c, m.a) * 180.0 / std::numbers::pi;
    float w = static_cast<float>(box.w * sx), h = static_cast<float>(box.h * std::abs(sy));
    SDL_FRect dst{static_cast<float>(m.tx) - w / 2, static_cast<float>(m.ty) - h / 2, w, h};
    SDL_SetTextureAlphaMod(t, channel(alpha));
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    if (std::abs(angle) < 1e-6 && sy > 0) {
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr,
                          sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

void SceneRenderer::drawRect(const Rect& r, const Affine& m, double alpha) {
    Size s = r.size();
    if (s.w <= 0 || s.h <= 0) return;
    SDL_Color col{channel(r.fill.r), channel(r.fill.g), channel(r.fill.b),
                  channel(r.fill.a * alpha)};
    // A zero scale collapses the rect; SDL would still fill a line of pixels.
    if (col.a == 0 || std::abs(m.a * m.d - m.b * m.c) < kEpsilon) return;
    Point p[4] = {m.apply(-s.w / 2, -s.h / 2), m.apply(s.w / 2, -s.h / 2),
                  m.apply(s.w / 2, s.h / 2), m.apply(-s.w / 2, s.h / 2)};
    if (std::abs(m.b) < kEpsilon && std::abs(m.c) < kEpsilon) {
        float x0 = static_cast<float>(std::min(p[0].x, p[2].x));
        float y0 = static_cast<float>(std::min(p[0].y, p[2].y));
        SDL_FRect f{x0, y0, static_cast<float>(std::abs(p[2].x - p[0].x)),
                    static_cast<float>(std::abs(p[2].y - p[0].y))};
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &f);
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{static_cast<float>(p[i].x), static_cast<float>(p[i].y)}, col, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

SDL_Texture* SceneRenderer::picture(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    auto file = assets_.resolve(path);
    // Only a picture whose header passed the size checks is decoded.
    if (!file.empty() && assets_.pictureLoadable(path))
        t = IMG_LoadTexture(renderer_, file.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    } else {
        assets_.noteMissing(path);
    }
    // A picture that is missing stays missing for the run; it is not looked for again.
    pictures_.emplace(path, t);
    return t;
}

SDL_Texture* SceneRenderer::textTexture(const Text& text) {
    if (text.text().empty() || !fonts_) return nullptr;
    // Rasterised at the output's scale so that a zoomed window shows sharp letters.
    int px = fontPixelSize(text.fontSize() * viewScale_);
    TextKey key{text.font(), px, text.text()};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Texture* t = nullptr;
        if (TTF_Font* f = fonts_->font(text.font(), px)) {
            // Drawn white and tinted on copy, so one texture serves every colour.
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(f, text.text().c_str(), {255, 255, 255, 255})) {
                t = SDL_CreateTextureFromSurface(renderer_, s);
                SDL_FreeSurface(s);
            }
        }
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        it = texts_.emplace(key, TextEntry{t, pass_}).first;
    }
    it->second.lastUsed = pass_;
    return it->second.texture;
}

void SceneRenderer::dropStaleTexts() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed + kTextKeepPasses < pass_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tizzo
