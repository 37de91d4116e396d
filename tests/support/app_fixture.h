#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/pagine.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"
#include "support/temp_dir.h"

namespace tizzo::testing {

// The whole app on the headless platform, with fresh folders and the generated assets.
struct AppWorld {
    TempDir docs, temp;
    std::unique_ptr<HeadlessPlatform> hp;
    std::unique_ptr<App> app;

    explicit AppWorld(std::uint64_t seed = 1, const std::string& model = "Headless",
                      const std::string& platform = "Android") {
        HeadlessOptions o;
        o.assets = TIZZO_ASSET_DIR;
        o.documents = docs.path();
        o.temporary = temp.path();
        o.seed = seed;
        o.model = model;
        o.platform = platform;
        hp = std::make_unique<HeadlessPlatform>(o);
    }
    // Writes a documents file before start-up.
    void preset(const std::string& name, const std::string& content) {
        std::ofstream(docs.path() / name, std::ios::binary) << content;
    }
    App& start() {
        app = std::make_unique<App>(hp->platform());
        registraPagine(*app);
        hp->loop.runEvent([this] { app->avvio(); });
        return *app;
    }
    EventLoop& loop() { return hp->loop; }
    // Runs the clock on until every request has been answered (the start-up check, say).
    void settleNetwork() {
        while (hp->http.inFlight() > 0)
            hp->loop.advanceTo(std::max(hp->http.nextDue(), hp->loop.now()));
    }
    void advanceTo(double t) { hp->loop.advanceTo(t); }
    void goTo(const std::string& page) {
        hp->loop.runEvent([&] { app->pages.cambioSchermata(page); });
    }
};

}  // namespace tizzo::testing
