#pragma once

#include <memory>

#include "leaderboard/voci_classifica.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// One line of a board, centred on y 0, spanning x from `sinistra` to `destra`. The own
// entry uses the same line.
std::shared_ptr<Group> rigaClassifica(App& app, const VoceClassifica& v, double sinistra,
                                      double destra);
std::shared_ptr<Group> rigaClassificaSfide(App& app, const VoceClassificaSfide& v, double sinistra,
                                           double destra);

// Centres of the challenge board's three figure columns, shared with its header picture.
double colonnaSfide(int k, double sinistra, double destra);

}  // namespace tizzo
