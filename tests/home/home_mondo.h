#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "home/costruzione_home.h"
#include "home/home_page.h"
#include "support/app_fixture.h"

namespace tizzo::testing {

inline std::string risposta(const std::vector<std::string>& figli) {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?><risposta>";
    for (auto& f : figli) s += f.rfind('<', 0) == 0 ? f : "<v>" + f + "</v>";
    return s + "</risposta>";
}

// The driver in this process against a web service at `base` (a stub or the reference
// service), with the home page built through a factory of the test so its state can be read.
struct SessioneHome {
    TempDir ownDocs, temp;
    std::filesystem::path docs;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;
    PaginaHome* pagina = nullptr;

    // With `pushFeed` the device takes its notifications from the service's push feed, as
    // the desktop does, instead of from the script's `push`.
    explicit SessioneHome(const std::string& base, const std::filesystem::path& documents = {},
                          const std::function<void(HeadlessPlatform&)>& prima = {},
                          bool pushFeed = false)
        : docs(documents.empty() ? ownDocs.path() : documents) {
        std::ofstream(docs / "vers_sfide.txt") << "True";
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs;
        o.platform.temporary = temp.path();
        o.settings = {{"link_servizi", base}, {"score_suffix", "s3gr3t0!"}, {"account_site", base}};
        o.pushFeed = pushFeed;
        driver = std::make_unique<Driver>(o, out);
        driver->app().pages.registerPage("home", [this](App& a) {
            auto p = std::make_unique<PaginaHome>(a);
            pagina = p.get();
            return p;
        });
        if (prima) prima(driver->headless());
    }
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
    // Start-up answered and the home page built and settled.
    void aHome() { run("settle\nwait 600\n"); }
    CostruzioneHome& home() { return *pagina->costruzione(); }
    int fase() { return home().stato.fase; }
    App& app() { return driver->app(); }
    HeadlessPlatform& hp() { return driver->headless(); }
    std::string file(const std::string& name) { return run("file " + name + "\n"); }
    double y(const std::string& name) { return hp().stage.find(name)->y; }
    int frame(const std::string& name) {
        return static_cast<FrameAnim&>(*hp().stage.find(name)).frame();
    }
};

}  // namespace tizzo::testing
