/*
 * Searches step and frame pairs for a drag, scoring each with a model of the carousel's motion.
 * planDrag works on the unsigned distance and puts the direction into the step's sign, which
 * DragPlan::travel reads back. shortestMove wraps distances separately.
 */
#include "bot/autoplay_drag.h"

#include <cmath>
#include <cstdlib>

#include "game/stazione/carosello.h"

namespace tizzo {

namespace {

constexpr int kMaxStep = static_cast<int>(Carosello::kVelocitaMassima);

// The items move step − 1 a frame after each moved event but the last, then coast from
// step − 1 down to 0.
double travelOf(int frames, int step) {
    const int s = std::abs(step);
    if (frames < 1 || s < 1) return 0;
    // Three frames at step 10 give 2 * 9 dragged plus 45 coasted, 63 px.
    const int travel = (frames - 1) * (s - 1) + s * (s - 1) / 2;  // s * (s - 1) is even
    return static_cast<double>(travel);
}

}  // namespace

double DragPlan::travel() const {
    const double t = travelOf(frames, step);
    return step < 0 ? -t : t;
}

int DragPlan::duration() const {
    return frames > 0 ? frames + std::abs(step) : 0;
}

DragPlan planDrag(double distance, double reach, double tolerance) {
    const double want = std::abs(distance);
    if (want <= tolerance) return {};
    DragPlan best;
    double bestError = want;
    bool bestClose = false;
    for (int s = 2; s <= kMaxStep; ++s) {
        for (int n = 1; n * s <= reach; ++n) {
            const double error = std::abs(travelOf(n, s) - want);
            const bool close = error <= tolerance;
            const DragPlan candidate{n, distance < 0 ? -s : s};
            // Once one candidate is within tolerance, only others within it can replace it, by
            // shorter duration, then smaller error.
            const bool better =
                close ? (!bestClose || candidate.duration() < best.duration() ||
                         (candidate.duration() == best.duration() && error < bestError))
                      : (!bestClose && error < bestError);
            if (better) {
                best = candidate;
                bestError = error;
                bestClose = close;
            }
        }
    }
    return best;
}

double shortestMove(double distance, double period) {
    // fmod keeps the sign of distance, so one correction either way is enough: 2900 with period
    // 3000 gives -100.
    double d = std::fmod(distance, period);
    if (d > period / 2) d -= period;
    if (d <= -period / 2) d += period;
    return d;
}

}  // namespace tizzo
