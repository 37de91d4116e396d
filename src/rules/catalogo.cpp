/*
 * Sorts item numbers into kinds by fixed ranges and supplies the cooking-degree words. Numbers in
 * the gaps, such as 10, 17 and 18, belong to no kind. parolaCotturaCarne only picks an index and
 * leaves the bounds check to parolaCottura.
 */
#include "rules/catalogo.h"

namespace tizzo {

bool isCarne(int id) {
    return id >= 1 && id <= 9;
}
bool isTaglioGrillMix(int id) {
    return id >= 19 && id <= 21;
}
bool isContornoPiatto(int id) {
    return id >= 11 && id <= 16;
}
bool isDolce(int id) {
    return id >= 22 && id <= 26;
}
bool isContorno(int id) {
    return isContornoPiatto(id) || isDolce(id);
}
bool isBibita(int id) {
    return id >= 27 && id <= 29;
}

const std::string& parolaCottura(int indice) {
    static const std::array<std::string, 5> parole{"", "al sangue", "media", "ben cotta",
                                                   "ben cotta"};
    // The strings are static, so the returned reference stays valid after the call, also for an
    // index out of range.
    return indice >= 1 && indice <= 4 ? parole[indice] : parole[0];
}

const std::string& parolaCotturaCarne(int carne, int cottura) {
    if (cottura == 3 && (carne == 2 || carne == 7 || carne == 8)) return parolaCottura(4);
    return parolaCottura(cottura);
}

}  // namespace tizzo
