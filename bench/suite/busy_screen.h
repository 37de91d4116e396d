#pragma once

#include <filesystem>
#include <memory>

#include "driver/driver.h"

namespace tizzo::bench {

// The headless app with the real face, played to the busiest state of the game screen; its
// own fresh folders go when it is dropped.
class BusyScreen {
public:
    BusyScreen();
    ~BusyScreen();
    Driver& driver() { return *driver_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace tizzo::bench
