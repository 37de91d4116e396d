#pragma once

#include <array>

namespace tizzo {

// The level wheel's arithmetic: ten numbers 100 apart on an endless strip of one 1000-wide
// period; the number nearest the centre is the chosen level.
class RuotaLivello {
public:
    static constexpr double kPasso = 100;
    static constexpr double kPeriodo = 1000;
    static constexpr double kMargine = 300;

    RuotaLivello();

    double offset() const { return offset_; }
    void setOffset(double o) { offset_ = o; }
    // Where number k (1..10) stands relative to the centre.
    double p(int k) const { return pos_[k - 1] + offset_; }
    double posizione(int k) const { return pos_[k - 1]; }

    // Wraps each number that left the window round to the other side.
    void distribuisciNumeri();
    // The number nearest the centre; the lower one at equal distance.
    int piuVicino() const;
    // Brings the offset into −1000..0, wraps, and returns the offset to glide to.
    double preparaRedirect();

private:
    std::array<double, 10> pos_;
    double offset_ = 0;
};

}  // namespace tizzo
