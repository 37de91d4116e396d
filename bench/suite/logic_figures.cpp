// The game's own work in one display frame (timers, tweens, the game's per-frame update)
// in the busiest state, without drawing.
#include "bench/suite/busy_screen.h"
#include "bench/suite/suite.h"

namespace tizzo::bench {

void logicFigures(int rounds) {
    std::vector<double> perFrame;
    for (int r = 0; r < rounds; ++r) {
        BusyScreen busy;
        for (int f = 0; f < 60; ++f) {
            auto start = Clock::now();
            busy.driver().nextFrame();
            perFrame.push_back(elapsedNs(start) / 1000.0);
        }
    }
    std::printf("# game logic: µs per display frame, the busy game screen\n");
    printFigure("logic_per_frame_us", median(perFrame), std::nullopt);
}

}  // namespace tizzo::bench
