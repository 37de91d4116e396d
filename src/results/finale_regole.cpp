/*
 * Turns the outcome of a game into a tier and bonus, the names of pictures and voices, and the
 * mode of the next game. The functions keep no state: a page rates the game first, then feeds the
 * tier to the name builders. Both mode functions ask concorsoTipo2 whether a running contest must
 * hold the mode.
 */
#include "results/finale_regole.h"

#include <cstdio>

namespace tizzo {

namespace {

std::string quattroCifre(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", n);
    return buf;
}

bool concorsoTipo2(bool attivo, int tipo) {
    return attivo && tipo == 2;
}

}  // namespace

Valutazione valutaClassica(int s, int t, int p) {
    if (s == t) {
        // With 5 served, 399 points give tier 1, 400 tier 2, 450 tier 3 and 500 tier 4: each limit
        // belongs to the higher tier.
        if (p < 80 * s) return {1, 25};
        if (p < 90 * s) return {2, 50};
        if (p < 100 * s) return {3, 75};
        if (p == 100 * s) return {4, 100};
    }
    static constexpr int kBonusOltre[] = {125, 150, 175, 200, 250};
    const int oltre = s - t;
    // Three customers beyond the target give tier 7 and bonus 175; the range check keeps the index
    // within the five entries.
    if (oltre >= 1 && oltre <= 5) return {4 + oltre, kBonusOltre[oltre - 1]};
    if (oltre >= 6) return {10, 300};
    return {1, 0};
}

Valutazione valutaGrillMix(int p) {
    // Runs from the top down so that the highest tier passed wins. The limit itself does not
    // count: 2000 points give tier 9, 2001 give tier 10.
    for (int tier = 10; tier >= 2; --tier)
        if (p > 200 * tier) return {tier, 0};
    return {1, 0};
}

std::string immagineOmino(int tier, int variante) {
    const int gruppo = tier <= 3 ? 1 : tier <= 6 ? 2 : 3;
    return "image/finale/finale_omino" + quattroCifre(gruppo) + "_" + std::to_string(variante) +
           ".png";
}

std::string voceFinale(int tier, int variante) {
    return std::string(tier >= 5 ? "25_" : "24_") + std::to_string(variante);
}

std::string testoFinaleOk(int tier) {
    return "image/finale/finale_testi_ok" + quattroCifre(tier) + ".png";
}

ProssimaPartita prossimaDopoVittoria(bool grillMixGiocato, int livello, bool concorsoAttivo,
                                     int tipoConcorsoAttivo) {
    // Tested before the level, so a classic win of level 10 stays classic while a type-2 contest
    // runs.
    if (concorsoTipo2(concorsoAttivo, tipoConcorsoAttivo))
        return {grillMixGiocato, grillMixGiocato ? "image/navigazione/navigazione_tasti0009.png"
                                                 : "image/navigazione/navigazione_tasti0003.png"};
    if (!grillMixGiocato && livello == 10)
        return {true, "image/navigazione/navigazione_tasti0008.png"};
    return {false, "image/navigazione/navigazione_tasti0003.png"};
}

bool grillMixDopoSconfitta(bool grillMix, bool concorsoAttivo, int tipoConcorsoAttivo) {
    return concorsoTipo2(concorsoAttivo, tipoConcorsoAttivo) ? grillMix : false;
}

}  // namespace tizzo
