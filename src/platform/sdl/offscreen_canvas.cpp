#include "platform/sdl/offscreen_canvas.h"

#include <cstdlib>

#include "platform/sdl/png_writer.h"

namespace tizzo {

void useHeadlessSdl() {
    // Without an explicit driver SDL probes Wayland and X11 and complains on stderr, and it
    // may choose an OpenGL renderer whose pixels vary by machine.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
}

OffscreenCanvas::OffscreenCanvas(int width, int height, Assets& assets,
                                 std::shared_ptr<FontLibrary> fonts) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) useHeadlessSdl();
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) scene_ = std::make_unique<SceneRenderer>(renderer_, assets, std::move(fonts));
}

OffscreenCanvas::~OffscreenCanvas() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void OffscreenCanvas::render(const DisplayObject& root) {
    if (!scene_) return;
    scene_->render(root, ViewTransform{});
    if (overlay) overlay(renderer_, ViewTransform{});
    // The software renderer batches its commands; the surface holds the pixels only after this.
    SDL_RenderFlush(renderer_);
}

bool OffscreenCanvas::savePng(const std::filesystem::path& file) const {
    return surface_ && writeFastPng(surface_, file);
}

SDL_Color OffscreenCanvas::pixel(int x, int y) const {
    SDL_Color c{0, 0, 0, 255};
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace tizzo
