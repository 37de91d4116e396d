#include "bot/bot_table.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace tizzo {

void nextFrame(EventLoop& loop) {
    // The next frame slot after now. The estimate may be off by one either way in floating
    // point; a slot at exactly now would not move the clock at all.
    std::uint64_t k = static_cast<std::uint64_t>(loop.now() * 60.0 / 1000.0) + 1;
    while (k > 1 && EventLoop::frameTime(k - 1) > loop.now()) --k;
    while (EventLoop::frameTime(k) <= loop.now()) ++k;
    loop.advanceTo(EventLoop::frameTime(k));
}

std::string formatNumber(double v) {
    if (std::abs(v) < 5e-4) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace tizzo
