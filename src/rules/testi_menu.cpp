/*
 * Gives the Italian texts for the numbers of meats, drinks, sides, toppings and grill-mix steps.
 * Each table is a static map built on first use and searched through cerca, so the returned
 * references stay valid after the call.
 */
#include "rules/testi_menu.h"

#include <map>

namespace tizzo {

namespace {

// An unknown id gives one shared empty text, not an error. That text is static because the result
// is a reference; the map passed in must outlive the result too.
const std::string& cerca(const std::map<int, std::string>& voci, int id) {
    static const std::string nessuno;
    auto it = voci.find(id);
    return it == voci.end() ? nessuno : it->second;
}

}  // namespace

// The names match what the pictures of the asset pack show.
const std::string& nomeCarne(int carne) {
    static const std::map<int, std::string> voci{
        {1, "Bistecca"},     {2, "Hamburger"},    {3, "Salsiccia"},
        {4, "Costata"},      {5, "Cheeseburger"}, {6, "Costine"},
        {7, "Pollo burger"}, {8, "Filetto"},      {9, "Fiorentina"},
    };
    return cerca(voci, carne);
}

const std::string& nomeBibita(int bibita) {
    static const std::map<int, std::string> voci{
        {27, "Birra bionda"}, {28, "Birra analcolica"}, {29, "Cola"}};
    return cerca(voci, bibita);
}

// Ids 17 to 21 have no entry here and give the empty text; 19 to 21 appear in testoStepGrillMix.
const std::string& nomeContorno(int contorno) {
    static const std::map<int, std::string> voci{
        {11, "Patatine fritte"},
        {12, "Insalata"},
        {13, "Verdure grigliate"},
        {14, "Anelli di cipolla"},
        {15, "Pannocchia"},
        {16, "Patata al cartoccio"},
        {22, "Gelato"},
        {23, "Tiramisù"},
        {24, "Cheesecake"},
        {25, "Coppa gelato"},
        {26, "Panna cotta"},
    };
    return cerca(voci, contorno);
}

// Toppings have their own numbering: 1 is cheddar here but Bistecca in nomeCarne.
const std::string& nomeAggiunta(int numero) {
    static const std::map<int, std::string> voci{{1, "cheddar"},
                                                 {2, "bacon"},
                                                 {3, "panna acida"},
                                                 {4, "erba cipollina"},
                                                 {5, "frutti di bosco"}};
    return cerca(voci, numero);
}

// Cuts 3 and 4 are also in nomeCarne, but here the text includes the quantity.
const std::string& testoStepGrillMix(int taglio) {
    static const std::map<int, std::string> voci{{19, "2 spiedini"},
                                                 {20, "3 fette di pancetta"},
                                                 {21, "4 coscette"},
                                                 {3, "2 salsicce"},
                                                 {4, "1 costata"}};
    return cerca(voci, taglio);
}

const std::string& titoloGrillMix() {
    // Short enough for one line of the ticket, so the red step text wraps below it.
    static const std::string titolo = "Grill mix";
    return titolo;
}

}  // namespace tizzo
