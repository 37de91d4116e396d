#pragma once

#include <string>

#include "rules/ordini.h"

namespace tizzo {

// What the four order tickets show, worked out without display objects. Slot 1 is the
// meat, 2 the drinks, 3 the side of plate 2, 4 the side of plate 1. A frame of 0 means
// "no picture" (a ticket that is not shown).

// Meat name and degree word; the name alone for degree 0.
std::string testoBiglietto1(const Combinazione& c);
// The first drink's name and a space, then " e " and each further drink's name.
std::string testoBiglietto2(const Combinazione& c);
// Side of plate 2 with its toppings: " con " and the names joined by " e ", " loaded" for
// all four toppings of side 16, " con " and the dessert topping for side 24.
std::string testoBiglietto3(const Combinazione& c);
std::string testoBiglietto4(const Combinazione& c);

// Grill mix, ticket 1: the red text of the step `stepCotturaGrillMix` (0–3), led by 26
// spaces so that it wraps below the dish title; "" once all four steps are done.
std::string testoStepBiglietto1(const Combinazione& c, int stepCotturaGrillMix);

int frameBiglietto1(const Combinazione& c, bool grillMix);
int frameBiglietto2(const Combinazione& c);
int frameBiglietto3(const Combinazione& c);
int frameBiglietto4(const Combinazione& c);
// The ticket background: frame 5, except ticket 1 in grill mix, which counts the steps.
int frameSfondoBiglietto(int k, bool grillMix, int stepCotturaGrillMix);

// Centre x of ticket slot k (1..4, right to left); an "iPad" packs them closer.
double xBiglietto(int k, double middleX, double leftX, const std::string& model);
inline constexpr double kYBiglietti = 170;

}  // namespace tizzo
