// tizzo: the game in a desktop window.
#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/pagine.h"
#include "desktop/desktop_checks.h"
#include "desktop/desktop_options.h"
#include "desktop/desktop_platform.h"
#include "desktop/replay_save.h"
#include "platform/instance_lock.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/sdl_text_fields.h"
#include "platform/sdl/window_loop.h"
#include "shell/app.h"

namespace {

int play(const tizzo::DesktopOptions& o) {
    tizzo::DesktopPlatform dp(o);
    std::string problem;
    if (!dp.settings.loadFile(o.settingsFile, &problem)) {
        std::cerr << "tizzo: cannot read settings file " << o.settingsFile << ": it " << problem
                  << '\n';
        return 2;
    }
    tizzo::GameWindow window("Tizzo Fumaro", static_cast<int>(dp.kContentWidth),
                             static_cast<int>(dp.kContentHeight), dp.assets, dp.fonts);
    if (!window.ok()) return 1;
    // The app lays out its edge controls once, from the part of the content area shown;
    // the window keeps that part on screen whatever its size later.
    const double visible = window.zoom().visibleWidth;
    dp.settings.set("visible_width", std::to_string(visible));
    window.keepOnScreen(visible);

    tizzo::App app(dp.platform());
    tizzo::registraPagine(app);
    if (!o.firstPage.empty() && !app.pages.hasPage(o.firstPage)) {
        std::cerr << "tizzo: no page named " << o.firstPage << '\n';
        return 2;
    }
    // The feed registers this device as an event of its own, after start-up has installed
    // the notification listener.
    dp.loop.runEvent([&] {
        dp.push.start(dp.settings.get("link_servizi"));
        app.avvio();
        // The start-up's contest answer opens the first page: --page names it.
        if (!o.firstPage.empty()) app.stato.primaPagina = o.firstPage;
    });

    tizzo::Handle replays;
    if (!o.replaySave.empty()) replays = tizzo::saveReplays(app, o.replaySave);

    // The text fields are drawn over the page and take their own clicks and keys.
    SDL_StopTextInput();
    const double cw = dp.kContentWidth, ch = dp.kContentHeight;
    window.overlay = [&](SDL_Renderer* r, const tizzo::ViewTransform& view) {
        const bool caretOn = (SDL_GetTicks() / 500) % 2 == 0;
        tizzo::paintTextFields(r, dp.textFields, *dp.fonts, view, cw, ch, caretOn,
                               dp.textFields.composition());
    };
    tizzo::WindowLoop windowLoop(dp.loop, dp.stage, dp.alerts, window,
                                 [&] { return dp.device.quitRequested(); });
    windowLoop.inputFilter = [&](const SDL_Event& e) {
        return dp.textFields.handle(
            e, [&](int x, int y) { return window.toContent(x, y); }, cw, ch);
    };
    // The sound device opens once the first frame shows.
    windowLoop.afterFirstFrame = [&] { dp.audio.open(); };
    windowLoop.run();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int code = 0;
    auto options = tizzo::parseDesktopOptions(argc, argv, code);
    if (!options) return code;
    const tizzo::InstanceLock lock(options->dataDir);
    if (!lock.held()) {
        std::cerr << "tizzo: " << lock.problem() << '\n';
        return 1;
    }
    // Without its pictures the game would open a black window.
    if (auto problem = tizzo::assetPackProblem(options->assets); !problem.empty()) {
        std::cerr << "tizzo: " << problem << '\n';
        return 1;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // No video driver at all: the display named cannot be reached, or none is named.
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER))
            std::cerr << "tizzo: " << tizzo::videoDriverProblem(nullptr, nullptr, display, wayland)
                      << '\n';
        else
            std::cerr << "tizzo: cannot start SDL: " << SDL_GetError() << '\n';
        return 1;
    }
    // With no display SDL falls back to drawing in memory: a game nobody can see.
    if (auto problem = tizzo::videoDriverProblem(
            SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER), display, wayland);
        !problem.empty()) {
        std::cerr << "tizzo: " << problem << '\n';
        SDL_Quit();
        return 1;
    }
    int result = play(*options);
    SDL_Quit();
    return result;
}
