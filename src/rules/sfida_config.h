#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "rules/ordini.h"

namespace tizzo {

// A challenge as its text carries it: level, duration in seconds, and the orders in the
// order the challenger saw them.
//
// The text: groups split by "a" (level, duration, then one record per order), the nine
// fields of a record split by "b", the items of the drink and topping lists split by "c".
struct ConfigSfida {
    int livello = 0;
    int tempo = 0;
    std::vector<Combinazione> ordini;
};

// Groups, each a list of fields, each a list of item texts; every piece is kept, empty
// ones included.
using ArraySfida = std::vector<std::vector<std::vector<std::string>>>;

// The choices of the challenge page: levels 1–10 and these game times, in seconds.
inline constexpr std::array<int, 3> kTempiSfida{120, 180, 240};
bool livelloSfidaValido(int livello);
bool tempoSfidaOfferto(int tempo);

// Writing, in the challenger's game, which starts only on a valid level and an offered time
// (the game's draw appends each order: addOrdineSfida).
std::string inizioStringaSfida(int livello, int tempo);  // "8a120a"
std::string recordSfida(const Combinazione& c);          // no separator at either end
// At the end of the game: drops the final "a", once; an empty text stays empty.
void chiudiStringaSfida(std::string& sfida_stringa);

// Reading, in the challenged player's game.
ArraySfida stringaToArray(const std::string& text);
// The whole text, checked: std::nullopt when any part of it cannot be played (no record,
// a piece that is not a whole number, a wrong number of fields or items, an id that names
// no item or an item the level does not offer, degree 0, counts that disagree with the
// lists). The game then refuses the challenge rather than show a broken order. `errore`,
// when given, says what was wrong.
std::optional<ConfigSfida> leggiStringaSfida(const std::string& text,
                                             std::string* errore = nullptr);
// The order of record `indiceSfida` (from 1; an index past the last record wraps round),
// or std::nullopt for a text that cannot be played.
std::optional<Combinazione> configFromString(const std::string& text, int indiceSfida);
// The record after `indiceSfida`: back to 1 after the last of `nRecordSfida` records.
int indiceSfidaSuccessivo(int indiceSfida, int nRecordSfida);

}  // namespace tizzo
