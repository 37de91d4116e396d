#pragma once

#include <cstdint>

namespace tizzo::assets {

// Small deterministic generator (xorshift32), so the pack is identical on every machine.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform(double lo = 0.0, double hi = 1.0) {
        return lo + (hi - lo) * (next() / 4294967296.0);
    }

private:
    std::uint32_t state_;
};

}  // namespace tizzo::assets
