/*
 * Judges a prepared order against the ordered one and works out the score, the closing page, the
 * cooking degree and the clock text. contaGiudizio passes one Giudizio through the counters; each
 * adds what could be earned to possibili and what was earned to colpi, so their order does not
 * matter. Meat and grill mix exclude each other, while drinks, sides and toppings count in both
 * modes. Nothing here keeps state between calls.
 */
#include "game/regole/gioco_regole.h"

#include <algorithm>
#include <cstdio>

namespace tizzo {

namespace {

// A glass counts when it was stopped (or is seen) inside this stretch of its pour.
constexpr int kPrimoFrameGiusto = 81;
constexpr int kUltimoFrameGiusto = 139;

void contaBibite(const Combinazione& c, const OggettiDaServire& o, Giudizio& g) {
    int bicchieri = 0;
    int colpi = 0;
    for (const auto& b : o.bicchieri) {
        if (!b) continue;
        ++bicchieri;
        const int f = b->frame;
        bool ordinata = std::find(c.bibite.begin(), c.bibite.end(), b->bibita) != c.bibite.end();
        if (f >= kPrimoFrameGiusto && f <= kUltimoFrameGiusto && ordinata) ++colpi;
    }
    // The larger count makes a surplus glass cost: two drinks ordered and three glasses poured,
    // two of them right, gives 2 of 3.
    g.possibili += std::max(bicchieri, c.nBibite);
    g.colpi += colpi;
}

void contaCarne(const Combinazione& c, const OggettiDaServire& o, Giudizio& g) {
    const bool presente = o.carneSulBanco;
    g.possibili += 2;
    if (presente && o.carneScelta == c.carne) ++g.colpi;
    if (presente && o.cotturaGiusta) ++g.colpi;
}

void contaGrillMix(const OggettiDaServire& o, int step, Giudizio& g) {
    // A wrong cut adds a possible hit that nothing can earn. Step 4, two of four pieces cooked
    // right and one wrong cut give 6 of 9, which fails sufficiente() because 60 < 63.
    g.possibili += 4 + o.tagliErrati;
    g.colpi += std::clamp(step, 0, 4);
    for (bool ok : o.cottureMixOk) {
        ++g.possibili;
        if (ok) ++g.colpi;
    }
}

// A side counts on its own plate, or swapped with the other one. An empty plate matching
// the empty first side of a one-side order marks the swap but is no hit of its own, so a
// wrong side alone on plate 1 earns nothing.
void contaContorni(const Combinazione& c, const OggettiDaServire& o, Giudizio& g) {
    g.possibili += c.nContorni;
    const int p1 = o.contornoPiatto1;
    const int p2 = o.contornoPiatto2;
    bool scambiati = false;
    if (p1 != 0) {
        if (p1 == c.contorno1) ++g.colpi;
        if (p2 == c.contorno1) {
            // With sides 0 and 5 ordered and 5 alone on plate 1, the empty plate 2 matches
            // contorno1 here, and the 5 then scores below against contorno2: one hit.
            scambiati = true;
            if (c.contorno1 != 0) ++g.colpi;
        }
    }
    if (scambiati) {
        if (p1 == c.contorno2) ++g.colpi;
    } else if (p2 != 0) {
        if (p2 == c.contorno2) ++g.colpi;
    }
}

void contaAggiunte(const Combinazione& c, const OggettiDaServire& o, Giudizio& g) {
    g.possibili += c.nAggiunte;
    for (int a : c.aggiunte) {
        // 0 is an empty slot in both arrays; without this skip an unordered topping would match an
        // unchosen one.
        if (a == 0) continue;
        if (std::find(o.aggiunteScelte.begin(), o.aggiunteScelte.end(), a) !=
            o.aggiunteScelte.end())
            ++g.colpi;
    }
}

}  // namespace

Giudizio contaGiudizio(const Combinazione& c, const OggettiDaServire& o, bool grillMix,
                       int stepCotturaGrillMix) {
    Giudizio g;
    contaBibite(c, o, g);
    if (grillMix)
        contaGrillMix(o, stepCotturaGrillMix, g);
    else
        contaCarne(c, o, g);
    contaContorni(c, o, g);
    contaAggiunte(c, o, g);
    return g;
}

int puntiGrillMix(const Giudizio& g, int secondiTrascorsi) {
    return std::max(0, g.punti(2000) - 2 * secondiTrascorsi);
}

std::string paginaFinale(bool inSfida, int serviti, int clientiObiettivo, bool loggato,
                         int punteggio) {
    if (inSfida) return "finale_sfida";
    if (serviti >= clientiObiettivo) {
        if (!loggato) return "finaleok_spot";
        return punteggio > 0 ? "finaleok" : "finaleko";
    }
    return "finaleko";
}

int gradoCottura(double cotto, double bruciato) {
    if (cotto > 0.25 && cotto < 0.75) return 1;
    if (cotto > 0.75 && bruciato < 0.25) return 2;
    if (bruciato > 0.25 && bruciato < 0.75) return 3;
    return 0;
}

double alphaCotto(int frame) {
    return std::clamp(static_cast<double>(frame) / kFramePerStadio, 0.0, 1.0);
}

double alphaBruciato(int frame) {
    return std::clamp(static_cast<double>(frame - kFramePerStadio) / kFramePerStadio, 0.0, 1.0);
}

// The bounds in gradoCottura are strict, so frames 76–224 give 1, 226–374 give 2, 376–524 give 3,
// and the borders 225 and 375 give 0.
int gradoAlFrame(int frame) {
    return gradoCottura(alphaCotto(frame), alphaBruciato(frame));
}

std::string testoTempo(int secondi) {
    const int s = std::max(0, secondi);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

}  // namespace tizzo
