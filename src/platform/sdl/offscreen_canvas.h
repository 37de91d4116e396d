#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/sdl/scene_renderer.h"

namespace tizzo {

// Readies SDL for drawing without a display: the dummy video driver and the software
// renderer, whose pixels are the same on every machine. Set before SDL picks a driver.
void useHeadlessSdl();

// The content area drawn in memory by the software renderer, for screenshots and tests.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height, Assets& assets, std::shared_ptr<FontLibrary> fonts);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    void render(const DisplayObject& root);
    bool savePng(const std::filesystem::path& file) const;
    // The colour of one pixel of the last render (opaque black outside the canvas).
    SDL_Color pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    // Drawn over the scene, as the platform draws its native fields.
    std::function<void(SDL_Renderer*, const ViewTransform&)> overlay;

private:
    bool video_ = false;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace tizzo
