#pragma once

#include "platform/scene.h"

namespace tizzo::testing {

// An object's box on the screen, in content coordinates (its scale and its parents' moves
// included), for tests of what covers what.
struct Riquadro {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline Riquadro riquadro(const DisplayObject& o) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    o.localBounds(x0, y0, x1, y1);
    const Point a = o.localToContent(x0, y0), b = o.localToContent(x1, y1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace tizzo::testing
