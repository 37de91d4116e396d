#pragma once

#include <string>

namespace tizzo {

// The menu's Italian wording, all in one place. Each returns "" for an id it does not know.

const std::string& nomeCarne(int carne);        // 1–9
const std::string& nomeBibita(int bibita);      // 27–29
const std::string& nomeContorno(int contorno);  // 11–16, 22–26
// 1–4: the toppings of side 16; 5: the topping of side 24.
const std::string& nomeAggiunta(int numero);
// A piece count and a cut name, for the grill-mix cuts 19, 20, 21 and for 3 and 4.
const std::string& testoStepGrillMix(int taglio);
const std::string& titoloGrillMix();

}  // namespace tizzo
