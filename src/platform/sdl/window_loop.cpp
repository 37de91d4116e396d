#include "platform/sdl/window_loop.h"

#include <algorithm>
#include <cmath>

namespace tizzo {

namespace {

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK;
}

// The keys the app hears, by the names it knows them by.
const char* keyName(SDL_Keycode k) {
    if (isBackKey(k)) return "back";
    if (k == SDLK_LEFT) return "left";
    if (k == SDLK_RIGHT) return "right";
    return nullptr;
}

}  // namespace

WindowLoop::WindowLoop(EventLoop& loop, Stage& stage, DrawnAlerts& alerts, GameWindow& window,
                       std::function<bool()> quitRequested)
    : loop_(loop),
      stage_(stage),
      alerts_(alerts),
      window_(window),
      quitRequested_(std::move(quitRequested)),
      start_(SDL_GetPerformanceCounter()) {}

double WindowLoop::clockMs() const {
    Uint64 ticks = SDL_GetPerformanceCounter() - start_;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

void WindowLoop::run() {
    auto quit = [this] { return !running_ || (quitRequested_ && quitRequested_()); };
    // The app's clock stood at 0 through start-up; the first frame is the next slot.
    start_ = SDL_GetPerformanceCounter();
    window_.present(stage_.root(), alerts_.layer());
    if (afterFirstFrame) {
        afterFirstFrame();
        // The start-up's slow work is no game: its slots pass without frames, so the first
        // frames do not come in a burst. From here on every slot runs.
        loop_.skipTo(clockSlot());
    }
    while (!quit()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (quit()) break;
        if (suspended_) {
            // The clock goes on while minimised (the loop fires nothing meanwhile), on the
            // frame grid, so the time away is known at the resume in whole slots.
            if (loop_.suspended()) loop_.advanceTo(EventLoop::frameTime(clockSlot()));
            if (SDL_WaitEventTimeout(&e, 100)) handle(e);
            continue;
        }
        // A touch under way when an alert opens ends there: its release goes to the alert.
        if (alerts_.open()) cancelTouch();
        if (runDueFrames()) window_.present(stage_.root(), alerts_.layer());
        double wait = EventLoop::frameTime(loop_.frameIndex() + 1) - clockMs();
        if (wait >= 1 && SDL_WaitEventTimeout(&e, static_cast<int>(wait))) handle(e);
    }
}

std::uint64_t WindowLoop::clockSlot() const {
    auto slot = static_cast<std::uint64_t>(std::floor(clockMs() * 60.0 / 1000.0));
    // The estimate may be one off in floating point; the slot's own time decides.
    while (EventLoop::frameTime(slot + 1) <= clockMs()) ++slot;
    while (slot > 0 && EventLoop::frameTime(slot) > clockMs()) --slot;
    return std::max(slot, loop_.frameIndex());
}

bool WindowLoop::runDueFrames() {
    const std::uint64_t due = clockSlot();
    if (due <= loop_.frameIndex()) return false;
    loop_.advanceTo(EventLoop::frameTime(due));
    return true;
}

Point WindowLoop::content(int windowX, int windowY) const {
    const Point c = window_.toContent(windowX, windowY);
    return {std::round(c.x), std::round(c.y)};
}

bool WindowLoop::handleAlertInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == window_.id()) {
                const Point c = content(e.button.x, e.button.y);
                alerts_.pointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, c.x,
                    c.y);
            }
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                if (!e.key.repeat) alerts_.key(DrawnAlerts::Key::Enter);
            } else if (isBackKey(k)) {
                if (!e.key.repeat) alerts_.key(DrawnAlerts::Key::Escape);
            } else if (k == SDLK_TAB) {
                alerts_.key((e.key.keysym.mod & KMOD_SHIFT) ? DrawnAlerts::Key::Previous
                                                            : DrawnAlerts::Key::Next);
            } else if (k == SDLK_RIGHT || k == SDLK_DOWN) {
                alerts_.key(DrawnAlerts::Key::Next);
            } else if (k == SDLK_LEFT || k == SDLK_UP) {
                alerts_.key(DrawnAlerts::Key::Previous);
            }
            return true;
        }
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

void WindowLoop::handle(const SDL_Event& e) {
    if (alerts_.open() && !suspended_) {
        // A touch under way when the alert opened ends there; the page hears no more.
        cancelTouch();
        if (handleAlertInput(e)) return;
    }
    if (inputFilter && !suspended_ && inputFilter(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.windowID == window_.id()) handleWindow(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            suspend();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const char* name = keyName(e.key.keysym.sym); name && !e.key.repeat)
                loop_.dispatchKey({name, e.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.windowID == window_.id() && !suspended_ && !mouseDown_) wheel(e.wheel);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.windowID == window_.id() &&
                !mouseDown_ && !suspended_) {
                mouseDown_ = true;
                Point c = content(e.button.x, e.button.y);
                stage_.touch(TouchPhase::Began, c.x, c.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Only a pressed button makes a touch; hovering is not one.
            if (mouseDown_) {
                Point c = content(e.motion.x, e.motion.y);
                stage_.touch(TouchPhase::Moved, c.x, c.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                Point c = content(e.button.x, e.button.y);
                stage_.touch(TouchPhase::Ended, c.x, c.y);
            }
            break;
        default:
            break;
    }
}

void WindowLoop::wheel(const SDL_MouseWheelEvent& e) {
    double dy = e.preciseY != 0 ? e.preciseY : e.y;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
    if (dy == 0) return;
    const Point c = content(e.mouseX, e.mouseY);
    loop_.dispatchWheel({c.x, c.y, dy});
}

void WindowLoop::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            suspend();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            resume();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The window may never see this touch's release.
            cancelTouch();
            break;
        default:
            break;
    }
}

void WindowLoop::cancelTouch() {
    if (!mouseDown_) return;
    mouseDown_ = false;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    Point c = content(x, y);
    stage_.touch(TouchPhase::Cancelled, c.x, c.y);
}

void WindowLoop::suspend() {
    if (suspended_) return;
    suspended_ = true;
    cancelTouch();
    loop_.dispatchSystem(SystemEvent::Suspend);
}

void WindowLoop::resume() {
    if (!suspended_) return;
    suspended_ = false;
    // Back on the frame grid: the slots away passed without frames or timers.
    if (loop_.suspended()) loop_.advanceTo(EventLoop::frameTime(clockSlot()));
    loop_.dispatchSystem(SystemEvent::Resume);
}

}  // namespace tizzo
