#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/scene_renderer.h"

namespace tizzo {

// The even zoom: one scale that makes the content cover the whole output, the content
// centred, and what overflows on one axis cut off equally on both sides.
struct EvenZoom {
    double scale = 1;
    double offsetX = 0, offsetY = 0;             // output pixels; negative where content is cut
    double visibleWidth = 0, visibleHeight = 0;  // content units on screen
};
EvenZoom evenZoom(double outputW, double outputH, double contentW, double contentH);
// The even zoom, held down where it would cut into the part the pages were laid out for:
// `laidOutWidth` content units around the centre and the full height stay on screen, and
// black bars take what the content then leaves of the output. 0: no such part.
EvenZoom layoutZoom(double outputW, double outputH, double contentW, double contentH,
                    double laidOutWidth);

// Whether the machine has a graphics device to draw through.
bool hasGpu();

// The desktop window and the renderer that presents the content area in it.
class GameWindow {
public:
    GameWindow(const std::string& title, int contentW, int contentH, Assets& assets,
               std::shared_ptr<FontLibrary> fonts);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    bool ok() const { return scene_ != nullptr; }
    SDL_Window* window() const { return window_; }
    Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }

    // Pages pin their edge controls once, to the part of the content shown at start-up;
    // from here on every size of the window keeps that part on screen.
    void keepOnScreen(double laidOutWidth) { laidOutWidth_ = laidOutWidth; }
    EvenZoom zoom() const;
    // Draws `root`, the overlay, then `top` (when given) over everything.
    void present(const DisplayObject& root, const DisplayObject* top = nullptr);
    // A point of the window (SDL's window coordinates) in content coordinates.
    Point toContent(int windowX, int windowY) const;
    // Drawn over the scene before each present (the native text fields).
    std::function<void(SDL_Renderer*, const ViewTransform&)> overlay;

private:
    void coverOutsideContent(const EvenZoom& z);

    double contentW_, contentH_;
    double laidOutWidth_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace tizzo
