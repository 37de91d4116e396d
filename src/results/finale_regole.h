#pragma once

#include <string>

namespace tizzo {

// The rating of a won game: tier 1 to 10 and the bonus added to the score.
struct Valutazione {
    int tier = 1;
    int bonus = 0;
};

// Classic games: by customers served (S) against the target (T) and the score (P).
Valutazione valutaClassica(int serviti, int obiettivo, int punteggio);
// Grill mix: by the score alone, with no bonus.
Valutazione valutaGrillMix(int punteggio);

// The character picture of a tier in one of the two variants.
std::string immagineOmino(int tier, int variante);
// The voice line: the cheer from tier 5 on.
std::string voceFinale(int tier, int variante);
// The speech-bubble text of a tier.
std::string testoFinaleOk(int tier);

// The mode of the game after a win, and the picture of the button that starts it. While a
// type-2 contest runs the mode stays; otherwise only a classic win of level 10 opens grill mix.
struct ProssimaPartita {
    bool grillMix = false;
    std::string tasto;
};
ProssimaPartita prossimaDopoVittoria(bool grillMixGiocato, int livello, bool concorsoAttivo,
                                     int tipoConcorsoAttivo);
// After a loss a grill-mix game is followed by a classic one, except in a type-2 contest.
bool grillMixDopoSconfitta(bool grillMix, bool concorsoAttivo, int tipoConcorsoAttivo);

}  // namespace tizzo
