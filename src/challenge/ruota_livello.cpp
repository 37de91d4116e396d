/*
 * Keeps ten numbers on an endless strip by shifting each by one whole period once its position
 * plus the offset passes the margin.
 */
#include "challenge/ruota_livello.h"

#include <cmath>

namespace tizzo {

RuotaLivello::RuotaLivello() {
    for (int k = 1; k <= 10; ++k) pos_[k - 1] = (k - 1) * kPasso;
}

void RuotaLivello::distribuisciNumeri() {
    for (auto& pos : pos_) {
        if (pos + offset_ < -kMargine)
            pos += kPeriodo;
        else if (pos + offset_ > kMargine)
            pos -= kPeriodo;
    }
}

int RuotaLivello::piuVicino() const {
    int best = 1;
    for (int k = 2; k <= 10; ++k)
        if (std::abs(p(k)) < std::abs(p(best))) best = k;
    return best;
}

double RuotaLivello::preparaRedirect() {
    // Chosen before the offset is folded: at −230 the nearest number is 3, so the result is −200.
    const int k = piuVicino();
    while (offset_ > 0) offset_ -= kPeriodo;
    while (offset_ < -kPeriodo) offset_ += kPeriodo;
    distribuisciNumeri();
    return -(k - 1) * kPasso;
}

}  // namespace tizzo
