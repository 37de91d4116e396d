#pragma once

#include <array>
#include <optional>
#include <string>

#include "rules/ordini.h"

namespace tizzo {

// A glass as the judge sees it: its drink (27–29) and the frame its pour shows (1–180).
struct BicchiereServito {
    int bibita = 0;
    int frame = 0;
};

// What the player has prepared for the order, as plain values.
struct OggettiDaServire {
    int carneScelta = 0;
    // A piece is on the station: on the grill, on the board, or the bun plate.
    bool carneSulBanco = false;
    bool cotturaGiusta = false;
    std::array<bool, 4> cottureMixOk{};
    int tagliErrati = 0;
    int contornoPiatto1 = 0;
    int contornoPiatto2 = 0;
    // Slot k holds k when topping k was confirmed.
    std::array<int, 4> aggiunteScelte{};
    // One entry per tap (index 0 is tap 1).
    std::array<std::optional<BicchiereServito>, 3> bicchieri;
};

// Hits over possible hits of a served order. Kept as whole counts so that the thresholds
// and the points are exact.
struct Giudizio {
    int colpi = 0;
    int possibili = 0;

    double valore() const { return possibili > 0 ? static_cast<double>(colpi) / possibili : 0.0; }
    // At least 0.7.
    bool sufficiente() const { return possibili > 0 && 10 * colpi >= 7 * possibili; }
    bool perfetto() const { return possibili > 0 && colpi == possibili; }
    // ⌊scala × judgement⌋.
    int punti(int scala) const { return possibili > 0 ? scala * colpi / possibili : 0; }
};

// Counts the prepared order against the order. `stepCotturaGrillMix` is read in grill mix.
Giudizio contaGiudizio(const Combinazione& c, const OggettiDaServire& o, bool grillMix,
                       int stepCotturaGrillMix);

// The grill-mix score: the dish's worth less two points a second, never below 0.
int puntiGrillMix(const Giudizio& g, int secondiTrascorsi);

// The page that follows the end of a game.
std::string paginaFinale(bool inSfida, int serviti, int clientiObiettivo, bool loggato,
                         int punteggio);

// The degree the alphas of a piece's cooked and burnt pictures show: 1 rare, 2 medium,
// 3 well done, 0 none (raw, between two degrees, or burning).
int gradoCottura(double alphaCotto, double alphaBruciato);

// Frames per cooking stage; a piece that reaches twice this plus one comes off by itself.
inline constexpr int kFramePerStadio = 300;

// The alphas of the cooked and burnt pictures of a piece that has cooked `frame` frames:
// the cooked one comes up over the first stage, the burnt one over the second.
double alphaCotto(int frame);
double alphaBruciato(int frame);
// The degree a piece shows after `frame` frames on the grill.
int gradoAlFrame(int frame);

// The clock as minutes and seconds, two digits each ("02:00").
std::string testoTempo(int secondi);

}  // namespace tizzo
