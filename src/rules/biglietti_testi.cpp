/*
 * Works out, from one Combinazione, the text and picture frame of each of the four tickets, plus
 * their background and position. The functions hold no state and draw nothing, so each slot can be
 * asked for on its own. Names come from the menu texts and degree words from the catalogue;
 * toppings and drinks are spelled out in the text but reduced to a single frame number for the
 * picture.
 */
#include "rules/biglietti_testi.h"

#include <algorithm>
#include <vector>

#include "rules/catalogo.h"
#include "rules/testi_menu.h"

namespace tizzo {

namespace {

// Keeps the slot order and drops zeros, so that empty slots leave no stray " e ": {1, 0, 3, 0}
// becomes {1, 3}.
std::vector<int> aggiunteOrdinate(const Combinazione& c) {
    std::vector<int> v;
    for (int a : c.aggiunte)
        if (a != 0) v.push_back(a);
    return v;
}

}  // namespace

std::string testoBiglietto1(const Combinazione& c) {
    const std::string& parola = parolaCotturaCarne(c.carne, c.cottura);
    if (parola.empty()) return nomeCarne(c.carne);
    return nomeCarne(c.carne) + " " + parola;
}

std::string testoBiglietto2(const Combinazione& c) {
    if (c.bibite.empty()) return "";
    std::string t = nomeBibita(c.bibite[0]) + " ";
    for (std::size_t i = 1; i < c.bibite.size(); ++i) t += " e " + nomeBibita(c.bibite[i]);
    return t;
}

std::string testoBiglietto3(const Combinazione& c) {
    std::string t = nomeContorno(c.contorno2);
    // The dessert topping is recorded as 4 in the last slot, but its name is looked up under 5.
    if (c.contorno2 == kContornoAggiunta && c.aggiunte[3] == kAggiuntaDolce)
        return t + " con " + nomeAggiunta(5);
    const std::vector<int> aggiunte = aggiunteOrdinate(c);
    if (c.contorno2 != kContornoAggiunte || aggiunte.empty()) return t;
    if (aggiunte.size() == 4) return t + " loaded";
    t += " con ";
    for (std::size_t i = 0; i < aggiunte.size(); ++i) {
        if (i > 0) t += " e ";
        t += nomeAggiunta(aggiunte[i]);
    }
    return t;
}

std::string testoBiglietto4(const Combinazione& c) {
    return nomeContorno(c.contorno1);
}

std::string testoStepBiglietto1(const Combinazione& c, int step) {
    if (step < 0 || step >= 4) return "";
    int taglio = c.tagliMix[step];
    // At the last step cut 3 keeps its own text and any other value takes text 4.
    if (step == 3) taglio = taglio == 3 ? 3 : 4;
    return std::string(26, ' ') + testoStepGrillMix(taglio) + " " +
           parolaCottura(c.cottureMix[step]);
}

int frameBiglietto1(const Combinazione& c, bool grillMix) {
    // Tested first because grill-mix orders carry 100 as their meat, which isCarne rejects; the
    // ticket would otherwise get frame 0.
    if (grillMix) return 32;
    return isCarne(c.carne) ? c.carne : 0;
}

int frameBiglietto2(const Combinazione& c) {
    if (c.bibite.empty()) return 0;
    if (c.bibite.size() == 1) return c.bibite[0];
    const bool ha29 = std::find(c.bibite.begin(), c.bibite.end(), 29) != c.bibite.end();
    // Several drinks share one picture: {27, 29} gives frame 30, {27, 28} gives 31.
    return ha29 ? 30 : 31;
}

int frameBiglietto3(const Combinazione& c) {
    // Only the first slot decides the picture: topping 3 there gives frame 18, whatever the other
    // slots hold.
    if (c.contorno2 == kContornoAggiunte && c.aggiunte[0] >= 1 && c.aggiunte[0] <= 4)
        return 15 + c.aggiunte[0];
    if (c.contorno2 == kContornoAggiunta && c.aggiunte[3] == kAggiuntaDolce) return 20;
    return c.contorno2;
}

int frameBiglietto4(const Combinazione& c) {
    return c.contorno1;
}

int frameSfondoBiglietto(int k, bool grillMix, int step) {
    if (k != 1 || !grillMix) return 5;
    // Step 0 gives frame 1 and step 3 frame 4; from step 4, with all steps done, it stays at 5.
    return std::clamp(step + 1, 1, 5);
}

double xBiglietto(int k, double middleX, double leftX, const std::string& model) {
    const double a = middleX - leftX;
    const bool iPad = model == "iPad";
    const double d = (iPad ? 10 : 60) + a / 30;
    const double s = iPad ? 3 * a / 11.3 : 3 * a / 13;
    // On a model other than "iPad" with a = 390, d is 73 and s is 90, so slot 1 lies 73 left of
    // the middle and slot 4 lies 343 left.
    return middleX - d - (k - 1) * s;
}

}  // namespace tizzo
