// tizzo_suite: the side-by-side figures, one line each: NAME value=V reference=R ratio=X.
// Each value and reference is the median of interleaved rounds of one run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/suite/suite.h"
#include "platform/sdl/offscreen_canvas.h"

int main(int argc, char** argv) {
    int rounds = 21;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            only = argv[i];
    }
    tizzo::useHeadlessSdl();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (only.empty() || only == "tween") tizzo::bench::tweenFigures(rounds);
    if (only.empty() || only == "frame") tizzo::bench::frameFigures(rounds * 5);
    if (only.empty() || only == "logic") tizzo::bench::logicFigures(std::max(1, rounds / 4));
    return 0;
}
