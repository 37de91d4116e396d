#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tizzo {

class Gioco;

// The game's state read by name, as text ("true"/"false" for flags), for the headless
// driver: StatoPartita and OggettiDaServire fields by their names, plus frameCottura,
// modo, finita, giudizio (hits/possible), ordine (the order as a challenge record),
// cottureMixOk (four 0/1 digits) and pezziTagliere.
std::optional<std::string> campoGioco(const Gioco& g, const std::string& nome);
std::vector<std::string> campiGioco();

}  // namespace tizzo
