#pragma once

#include <array>
#include <vector>

namespace tizzo {

// One customer's order. The first nine fields are those of a challenge record, in order.
struct Combinazione {
    int carne = 0;
    int cottura = 2;
    int nBibite = 1;
    std::vector<int> bibite;
    int contorno1 = 0;
    int contorno2 = 0;
    std::array<int, 4> aggiunte{};
    int nContorni = 0;
    int nAggiunte = 0;
    // Grill mix only: the cut and the degree expected at each of the four steps.
    std::array<int, 4> tagliMix{};
    std::array<int, 4> cottureMix{};

    bool operator==(const Combinazione&) const = default;
};

struct ParametriLivello {
    std::vector<int> carni;
    std::vector<int> bibite;
    std::vector<int> contorni;
    int clientiObiettivo = 0;
};

// The level table; grill-mix mode overrides the level.
ParametriLivello setLivelli(int livello, bool grillMix);

}  // namespace tizzo
