#pragma once

#include <array>
#include <string>

namespace tizzo {

// One number space names every item and its pictures.
bool isCarne(int id);           // 1–9, the cuts of the classic game
bool isTaglioGrillMix(int id);  // 19–21, only in grill-mix orders
bool isContornoPiatto(int id);  // 11–16, side dishes
bool isDolce(int id);           // 22–26, desserts
bool isContorno(int id);        // a side dish or a dessert
bool isBibita(int id);          // 27–29, one per tap

inline constexpr int kGrillMix = 100;         // the meat field of every grill-mix order
inline constexpr int kContornoAggiunte = 16;  // takes up to four toppings
inline constexpr int kContornoAggiunta = 24;  // takes one topping, recorded as topping 4
inline constexpr int kAggiuntaDolce = 4;

// Positions of the items in the two choice carousels, and the taps from left to right.
inline constexpr std::array<int, 12> ordineCarni{1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21};
inline constexpr std::array<int, 11> ordineContorni{11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26};
inline constexpr std::array<int, 3> ordineBibite{27, 28, 29};

// Number of the unlock label ("image/gioco/gioco_sblocco" + four digits + ".png") of each
// carousel position; 11 marks the grill-mix cuts.
inline constexpr std::array<int, 12> sbloccoCarni{1, 1, 3, 4, 5, 6, 7, 9, 10, 11, 11, 11};
inline constexpr std::array<int, 11> sbloccoContorni{1, 1, 3, 4, 6, 8, 1, 3, 5, 7, 9};

// Cooking-degree word 1–4 ("" outside): 1 rare, 2 medium, 3 well done, and 4, the word
// for degree 3 of meats 2, 7 and 8.
const std::string& parolaCottura(int indice);
// The word a ticket shows for `cottura` of `carne`; "" for degree 0 (no degree).
const std::string& parolaCotturaCarne(int carne, int cottura);

}  // namespace tizzo
