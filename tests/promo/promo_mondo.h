#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/online_world.h"

namespace tizzo::testing {

// A picture of the pack, as the service would send it.
inline std::string corpoImmagine(const std::string& asset = "image/home/home_credits.png") {
    std::ifstream in(std::string(TIZZO_ASSET_DIR) + "/" + asset, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The app over a scripted service that stores pictures in the temporary folder.
struct MondoPromo : OnlineWorld {
    MondoPromo() {
        http.files = &w.hp->files;
        rispondi("test_online.html", risposta({"True"}));
    }
    std::string testo(const std::string& name) {
        auto o = app->stage.find(name);
        return o ? static_cast<Text&>(*o).text() : "<absent>";
    }
    bool visibile(const std::string& name) {
        auto o = app->stage.find(name);
        return o && o->effectivelyVisible();
    }
    void tap(const std::string& name) {
        auto o = app->stage.find(name, true);
        ASSERT_TRUE(o) << name;
        auto p = o->localToContent(0, 0);
        esegui([&] {
            app->stage.touch(TouchPhase::Began, p.x, p.y);
            app->stage.touch(TouchPhase::Ended, p.x, p.y);
        });
    }
    std::size_t conta(const std::string& part) const { return http.conta(part); }
};

}  // namespace tizzo::testing
