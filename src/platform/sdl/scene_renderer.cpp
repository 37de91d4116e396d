#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "platform/sdl/picture_decoder.h"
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
    for (auto& [path, pic] : pictures_)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
    for (auto& [key, e] : texts_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

void SceneRenderer::render(const DisplayObject& root, const ViewTransform& view) {
    ++pass_;
    viewScale_ = view.scale;
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) outW_ = outH_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Affine v{view.scale, 0, 0, view.scale, view.offsetX, view.offsetY};
    // New pictures come with new objects: without a change to any tree since the last pass
    // there is nothing to decode together, and the one that turns up later (a frame, a
    // picture scrolled in) is decoded where it is drawn.
    if (const std::uint64_t r = sceneRevision(); r != revision_) {
        revision_ = r;
        decodeNewPictures(root, v);
    }
    draw(root, v, 1.0, PixelClip{});
    SDL_RenderSetClipRect(renderer_, nullptr);
    dropStaleTexts();
}

void SceneRenderer::drawOver(const DisplayObject& layer, const ViewTransform& view) {
    viewScale_ = view.scale;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    draw(layer, Affine{view.scale, 0, 0, view.scale, view.offsetX, view.offsetY}, 1.0, PixelClip{});
    SDL_RenderSetClipRect(renderer_, nullptr);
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
            if (collecting_) break;
            drawRect(static_cast<const Rect&>(o), m, alpha, clip);
            break;
        case ObjectKind::Image: {
            auto& img = static_cast<const Image&>(o);
            if (offOutput(img.size(), m, clip)) break;
            if (collecting_) {
                noteNew(img.path());
                break;
            }
            const Picture& pic = picture(img.path());
            drawTexture(pic.texture, img.size(), m, alpha, Colour{}, pic.opaque);
            break;
        }
        case ObjectKind::FrameAnim: {
            auto& anim = static_cast<const FrameAnim&>(o);
            if (offOutput(anim.size(), m, clip)) break;
            if (collecting_) {
                noteNew(anim.currentPath());
                break;
            }
            const Picture& pic = picture(anim.currentPath());
            drawTexture(pic.texture, anim.size(), m, alpha, Colour{}, pic.opaque);
            break;
        }
        case ObjectKind::Text: {
            auto& text = static_cast<const Text&>(o);
            if (collecting_ || offOutput(text.size(), m, clip)) break;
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

bool SceneRenderer::offOutput(Size box, const Affine& m, const PixelClip& clip) const {
    if (outW_ <= 0 || outH_ <= 0) return false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(i & 1 ? box.w / 2 : -box.w / 2, i & 2 ? box.h / 2 : -box.h / 2);
        x0 = i ? std::min(x0, p.x) : p.x;
        x1 = i ? std::max(x1, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    double left = 0, top = 0, right = outW_, bottom = outH_;
    if (clip.active) {
        left = std::max(left, static_cast<double>(clip.rect.x));
        top = std::max(top, static_cast<double>(clip.rect.y));
        right = std::min(right, static_cast<double>(clip.rect.x + clip.rect.w));
        bottom = std::min(bottom, static_cast<double>(clip.rect.y + clip.rect.h));
    }
    // A pixel of slack: what touches the edge may still colour its last pixel.
    constexpr double kSlack = 1;
    return x1 < left - kSlack || x0 > right + kSlack || y1 < top - kSlack || y0 > bottom + kSlack;
}

void SceneRenderer::drawTexture(SDL_Texture* t, Size box, const Affine& m, double alpha,
                                Colour tint, bool opaque) {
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
    const Uint8 a = channel(alpha);
    SDL_SetTextureAlphaMod(t, a);
    SDL_SetTextureColorMod(t, channel(tint.r), channel(tint.g), channel(tint.b));
    if (std::abs(angle) < 1e-6 && sy > 0) {
        // Blending a fully opaque picture at full opacity gives its own pixels: copying them
        // is the same and much cheaper on the software renderer. A turned copy keeps
        // blending, since its corners outside the picture must stay see-through.
        bool plain = opaque && a == 255;
        SDL_SetTextureBlendMode(t, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    } else {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr,
                          sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

void SceneRenderer::drawRect(const Rect& r, const Affine& m, double alpha, const PixelClip& clip) {
    Size s = r.size();
    if (s.w <= 0 || s.h <= 0 || offOutput(s, m, clip)) return;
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

namespace {

bool isPng(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

}  // namespace

void SceneRenderer::noteNew(const std::string& path) {
    if (path.empty() || pictures_.count(path)) return;
    if (std::find(collecting_->begin(), collecting_->end(), path) == collecting_->end())
        collecting_->push_back(path);
}

void SceneRenderer::decodeNewPictures(const DisplayObject& root, const Affine& view) {
    // A walk of the pass that draws nothing and notes the pictures it would need.
    std::vector<std::string> paths;
    collecting_ = &paths;
    draw(root, view, 1.0, PixelClip{});
    collecting_ = nullptr;
    SDL_RenderSetClipRect(renderer_, nullptr);
    std::vector<std::string> named;
    std::vector<std::filesystem::path> files;
    for (const auto& p : paths) {
        auto file = assets_.resolve(p);
        // Only a picture whose header passed the size checks is decoded.
        if (file.empty() || !isPng(file) || !assets_.pictureLoadable(p)) continue;
        named.push_back(p);
        files.push_back(std::move(file));
    }
    // One picture alone is decoded where it is drawn.
    if (files.size() < 2) return;
    auto decoded = decodePngs(files);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        SDL_Surface* s = decoded[i].surface;
        // One that fails here is tried again, and reported, where it is drawn.
        if (!s) continue;
        Picture pic;
        pic.opaque = decoded[i].opaque;
        pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!pic.texture) continue;
        SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
        pictures_.emplace(named[i], pic);
    }
}

const SceneRenderer::Picture& SceneRenderer::picture(const std::string& path) {
    static const Picture none;
    if (path.empty()) return none;
    auto it = pictures_.find(path);
    if (it != pictures_.end()) return it->second;
    Picture pic;
    auto file = assets_.resolve(path);
    // Only a picture whose header passed the size checks is decoded.
    if (!file.empty() && assets_.pictureLoadable(path)) {
        // Decoded once into a texture; the decoded pixels are not kept beside it.
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            pic.opaque = fullyOpaque(s);
            pic.texture = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
    }
    if (pic.texture) {
        SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(pic.texture, SDL_ScaleModeLinear);
    } else {
        assets_.noteMissing(path);
    }
    // A picture that is missing stays missing for the run; it is not looked for again.
    return pictures_.emplace(path, pic).first->second;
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
