#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "service/risposta_servizio.h"

namespace tizzo {

// One entry of the general leaderboard, as the service sends it.
struct VoceClassifica {
    std::string nick;
    std::string rank;
    std::string score;
};

// One entry of the challenge leaderboard: three figures and the ranking value, shown as sent.
struct VoceClassificaSfide {
    std::string rank;
    std::string nick;
    std::string cifra1, cifra2, cifra3;
    std::string valore;
};

VoceClassifica leggiVoceClassifica(const RispostaServizio& e);
VoceClassificaSfide leggiVoceClassificaSfide(const RispostaServizio& e);

// The service sends at most this many entries in a board's list; more are not read.
inline constexpr std::size_t kVociMassime = 100;

// The rows of a board answer (child 1), in answer order, without the entries whose score or
// ranking value is the text "0"; of the first kVociMassime entries only.
std::vector<VoceClassifica> righeClassifica(const RispostaServizio& answer);
std::vector<VoceClassificaSfide> righeClassificaSfide(const RispostaServizio& answer);

// The own entry (child 2), or nothing when the answer carries none: no element, or one
// without a nickname and a rank.
std::optional<VoceClassifica> propriaClassifica(const RispostaServizio& answer);
std::optional<VoceClassificaSfide> propriaClassificaSfide(const RispostaServizio& answer);

// A row's y in the list: by its rank, so entries stand at their line whatever their order.
// Nothing for a rank that is not a whole number from 1: such a row has no line to stand on.
std::optional<double> yRigaClassifica(const std::string& rank);

// Look number of the general board's box and title: 1 for the general board, else 3 for a
// contest of type 2 and 2 for any other contest.
int aspettoClassifica(int qualeClassifica, int tipoConcorsoAttivo);

}  // namespace tizzo
