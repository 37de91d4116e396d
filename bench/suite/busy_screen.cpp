/*
 * Brings the app to a busy state for measuring, by running a script through a driver with real
 * font measuring, a fixed seed and its own temporary folders. The constructor returns once the
 * script has run, and the destructor takes it all down.
 */
#include "bench/suite/busy_screen.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/sdl/ttf_measurer.h"

namespace tizzo::bench {

BusyScreen::BusyScreen() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tizzo-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    DriverOptions o;
    o.platform.assets = TIZZO_ASSET_DIR;
    o.platform.measurer = std::make_shared<TtfTextMeasurer>();
    o.platform.seed = 7;
    o.platform.documents = dir_ / "documents";
    o.platform.temporary = dir_ / "temp";
    std::filesystem::create_directories(o.platform.documents);
    std::filesystem::create_directories(o.platform.temporary);
    std::ostringstream sink;
    driver_ = std::make_unique<Driver>(o, sink);
    std::ifstream script(TIZZO_BUSY_SCRIPT);
    if (!script) throw DriverError("cannot open " TIZZO_BUSY_SCRIPT);
    driver_->runScript(script);
}

BusyScreen::~BusyScreen() {
    // The driver goes first, so nothing still uses the folder when it is removed.
    driver_.reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
}

}  // namespace tizzo::bench
