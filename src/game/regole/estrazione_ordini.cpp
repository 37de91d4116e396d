#include "game/regole/estrazione_ordini.h"

#include <algorithm>

#include "rules/catalogo.h"
#include "rules/sfida_config.h"

namespace tizzo {

namespace {

bool contiene(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

bool haAggiunte(int id) {
    return id == kContornoAggiunte || id == kContornoAggiunta;
}

// Draws one position of the list, uniformly. An empty list yields 0 (no item) rather than
// an out-of-range read.
int estrai(const std::vector<int>& v, Random& random) {
    if (v.empty()) return 0;
    return v[random.between(0, static_cast<int>(v.size()) - 1)];
}

// Redraw loops run only when the list can satisfy them; the level tables always can, so
// the guards never change a draw, they only keep an odd list from spinning forever.
int estraiSenzaAggiunte(const std::vector<int>& contorni, Random& random) {
    if (std::all_of(contorni.begin(), contorni.end(), haAggiunte)) return estrai(contorni, random);
    int id;
    do id = estrai(contorni, random);
    while (haAggiunte(id));
    return id;
}

bool haAltro(const std::vector<int>& v, int id) {
    return std::any_of(v.begin(), v.end(), [id](int x) { return x != id; });
}

void estraiContorni(Combinazione& c, const std::vector<int>& contorni, Random& random) {
    if (c.nContorni != 2) {
        c.contorno1 = 0;
        c.contorno2 = estrai(contorni, random);
        return;
    }
    const bool ha16 = contiene(contorni, kContornoAggiunte);
    const bool ha24 = contiene(contorni, kContornoAggiunta);
    if (ha16 || ha24) {
        // The sides with toppings come only through the coin tosses, so that each comes
        // a quarter of the time (half, when the level offers just one of them).
        c.contorno1 = estraiSenzaAggiunte(contorni, random);
        if (random.between(0, 1) == 0) {
            c.contorno2 = estraiSenzaAggiunte(contorni, random);
        } else if (random.between(0, 1) == 0) {
            c.contorno2 = ha16 ? kContornoAggiunte : kContornoAggiunta;
        } else {
            c.contorno2 = ha24 ? kContornoAggiunta : kContornoAggiunte;
        }
    } else {
        c.contorno1 = estrai(contorni, random);
        c.contorno2 = estrai(contorni, random);
    }
    if (!haAltro(contorni, c.contorno2)) return;
    while (c.contorno1 == c.contorno2) c.contorno1 = estrai(contorni, random);
}

void estraiAggiunte(Combinazione& c, Random& random) {
    if (c.contorno2 == kContornoAggiunte) {
        c.nAggiunte = random.between(1, 4);
        if (c.nAggiunte == 4) {
            c.aggiunte = {1, 2, 3, 4};
            return;
        }
        for (int i = 0; i < c.nAggiunte; ++i) {
            int a;
            do a = random.between(1, 4);
            while (std::find(c.aggiunte.begin(), c.aggiunte.begin() + i, a) !=
                   c.aggiunte.begin() + i);
            c.aggiunte[i] = a;
        }
    } else if (c.contorno2 == kContornoAggiunta) {
        c.nAggiunte = random.between(0, 1);
        if (c.nAggiunte == 1) c.aggiunte[3] = kAggiuntaDolce;
    }
}

}  // namespace

Combinazione creaCombinazione(const ParametriLivello& p, bool grillMix, Random& random,
                              int& stepCotturaGrillMix) {
    Combinazione c;
    c.carne = estrai(p.carni, random);
    if (c.carne != 5 && c.carne != 7) c.cottura = random.between(1, 3);
    c.nContorni = random.between(1, 2);
    if (grillMix) {
        c.carne = kGrillMix;
        stepCotturaGrillMix = 0;
        c.tagliMix = {19, 20, 21, random.between(3, 4)};
        c.cottureMix[0] = random.between(1, 3);
        c.cottureMix[1] = random.between(1, 3);
        c.cottureMix[2] = random.between(2, 3);
        c.cottureMix[3] = random.between(1, 3);
        c.nContorni = 2;
        c.nBibite = 2;
    }
    if (p.contorni.size() == 1) c.nContorni = 1;

    for (int i = 0; i < c.nBibite; ++i) c.bibite.push_back(estrai(p.bibite, random));
    if (c.nBibite == 2 && haAltro(p.bibite, c.bibite[0])) {
        while (c.bibite[1] == c.bibite[0]) c.bibite[1] = estrai(p.bibite, random);
    }

    estraiContorni(c, p.contorni, random);
    estraiAggiunte(c, random);
    return c;
}

Combinazione addOrdineSfida(std::string& sfida_stringa, const ParametriLivello& p, Random& random) {
    int nessunoStep = 0;
    Combinazione c = creaCombinazione(p, false, random, nessunoStep);
    sfida_stringa += recordSfida(c) + "a";
    return c;
}

}  // namespace tizzo
