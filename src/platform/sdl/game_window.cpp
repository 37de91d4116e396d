#include "platform/sdl/game_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

namespace tizzo {

bool hasGpu() {
    // A machine with a graphics device offers a render node to draw through.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

EvenZoom evenZoom(double outputW, double outputH, double contentW, double contentH) {
    EvenZoom z;
    if (outputW <= 0 || outputH <= 0 || contentW <= 0 || contentH <= 0) {
        z.visibleWidth = contentW;
        z.visibleHeight = contentH;
        return z;
    }
    z.scale = std::max(outputW / contentW, outputH / contentH);
    z.offsetX = (outputW - contentW * z.scale) / 2;
    z.offsetY = (outputH - contentH * z.scale) / 2;
    z.visibleWidth = std::min(contentW, outputW / z.scale);
    z.visibleHeight = std::min(contentH, outputH / z.scale);
    return z;
}

EvenZoom layoutZoom(double outputW, double outputH, double contentW, double contentH,
                    double laidOutWidth) {
    EvenZoom z = evenZoom(outputW, outputH, contentW, contentH);
    if (laidOutWidth <= 0 || outputW <= 0 || outputH <= 0) return z;
    const double fit = std::min(outputW / std::min(laidOutWidth, contentW), outputH / contentH);
    if (z.scale <= fit) return z;
    z.scale = fit;
    z.offsetX = (outputW - contentW * fit) / 2;
    z.offsetY = (outputH - contentH * fit) / 2;
    z.visibleWidth = std::min(contentW, outputW / fit);
    z.visibleHeight = std::min(contentH, outputH / fit);
    return z;
}

GameWindow::GameWindow(const std::string& title, int contentW, int contentH, Assets& assets,
                       std::shared_ptr<FontLibrary> fonts)
    : contentW_(contentW), contentH_(contentH) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               contentW, contentH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::cerr << "tizzo: cannot open a window: " << SDL_GetError() << '\n';
        return;
    }
    SDL_SetWindowMinimumSize(window_, 320, 160);
    if (!SDL_getenv("SDL_RENDER_DRIVER") && !hasGpu()) {
        // Without a graphics device OpenGL is itself a software rasteriser that costs a
        // quarter of a second and some 75 MB to start; SDL's own software renderer, drawing
        // straight into the window, starts at once and draws this game's frames in a few
        // milliseconds, with the same pixels as the screenshots.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    // No accelerated driver (a virtual display): the software one still presents.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        std::cerr << "tizzo: cannot draw in the window: " << SDL_GetError() << '\n';
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_, assets, std::move(fonts));
}

GameWindow::~GameWindow() {
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

EvenZoom GameWindow::zoom() const {
    int w = 0, h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    return layoutZoom(w, h, contentW_, contentH_, laidOutWidth_);
}

void GameWindow::present(const DisplayObject& root, const DisplayObject* top) {
    if (!scene_) return;
    EvenZoom z = zoom();
    const ViewTransform view{z.scale, z.offsetX, z.offsetY};
    scene_->render(root, view);
    coverOutsideContent(z);
    if (overlay) overlay(renderer_, view);
    if (top) {
        scene_->drawOver(*top, view);
        coverOutsideContent(z);
    }
    SDL_RenderPresent(renderer_);
}

void GameWindow::coverOutsideContent(const EvenZoom& z) {
    // Off-content objects (the next help page, the wipe waiting above) would show in the
    // bars; the bars stay black.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const int x0 = static_cast<int>(std::floor(z.offsetX));
    const int y0 = static_cast<int>(std::floor(z.offsetY));
    const int x1 = static_cast<int>(std::ceil(z.offsetX + contentW_ * z.scale));
    const int y1 = static_cast<int>(std::ceil(z.offsetY + contentH_ * z.scale));
    const SDL_Rect bars[4] = {{0, 0, x0, h}, {x1, 0, w - x1, h}, {0, 0, w, y0}, {0, y1, w, h - y1}};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    for (const auto& b : bars)
        if (b.w > 0 && b.h > 0) SDL_RenderFillRect(renderer_, &b);
}

Point GameWindow::toContent(int windowX, int windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // On a high-density screen the output has more pixels than the window has points.
    double px = ww > 0 && ow > 0 ? windowX * static_cast<double>(ow) / ww : windowX;
    double py = wh > 0 && oh > 0 ? windowY * static_cast<double>(oh) / wh : windowY;
    EvenZoom z = zoom();
    return {(px - z.offsetX) / z.scale, (py - z.offsetY) / z.scale};
}

}  // namespace tizzo
