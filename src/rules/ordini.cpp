/*
 * Supplies the meats, drinks, sides and customer target that a level allows. setLivelli answers
 * grill mix first, then turns away levels outside its table, and only then reads a row; two small
 * helpers build the id lists. The lists it returns are copies, so a caller may change them without
 * touching the table.
 */
#include "rules/ordini.h"

#include "rules/catalogo.h"

namespace tizzo {

namespace {

// Both ends are included: 11 to 16 gives six ids. If da is above a, the list is empty.
std::vector<int> intervallo(int da, int a) {
    std::vector<int> v;
    for (int i = da; i <= a; ++i) v.push_back(i);
    return v;
}

std::vector<int> unisci(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

ParametriLivello setLivelli(int livello, bool grillMix) {
    const std::vector<int> bibite(ordineBibite.begin(), ordineBibite.end());
    const std::vector<int> tuttiContorni = unisci(intervallo(11, 16), intervallo(22, 26));
    if (grillMix) return {unisci(intervallo(1, 9), {19, 20, 21}), bibite, tuttiContorni, 1};

    struct Riga {
        std::vector<int> carni, contorni;
        int obiettivo;
    };
    // Built once, on the first call that gets this far. A row's place is its level, so a row added
    // at the end also raises the highest level accepted below.
    static const std::vector<Riga> righe{
        {{1, 2}, {11, 12, 22}, 2},
        {{1, 2, 3}, {11, 12, 22}, 2},
        {{1, 2, 3}, {11, 12, 13, 22, 23}, 2},
        {{1, 2, 3, 4}, {11, 12, 13, 14, 22, 23}, 3},
        {intervallo(1, 5), {11, 12, 13, 14, 22, 23, 24}, 3},
        {intervallo(1, 6), unisci(intervallo(11, 15), {22, 23, 24}), 3},
        {intervallo(1, 7), unisci(intervallo(11, 15), intervallo(22, 25)), 4},
        {intervallo(1, 7), unisci(intervallo(11, 16), intervallo(22, 25)), 4},
        {intervallo(1, 8), unisci(intervallo(11, 16), intervallo(22, 26)), 5},
        {intervallo(1, 9), unisci(intervallo(11, 16), intervallo(22, 26)), 5},
    };
    // An unknown level plays the first level's items with nothing to reach.
    if (livello < 1 || livello > static_cast<int>(righe.size()))
        return {{1, 2}, bibite, {11, 12, 22}, 0};
    // Level 3 reads index 2: meats 1 to 3 and a target of 2. The range check must come first,
    // since the index is not checked here.
    const Riga& r = righe[livello - 1];
    return {r.carni, bibite, r.contorni, r.obiettivo};
}

}  // namespace tizzo
