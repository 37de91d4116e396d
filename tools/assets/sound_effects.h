#pragma once

#include <string>
#include <utility>
#include <vector>

#include "synth.h"

namespace tizzo::assets {

// The synthesized effects, named by their file stem under audio/ ("click", "fryLoop", ...).
std::vector<std::pair<std::string, Samples>> synthEffects();

// The restaurant ambience: a soft music loop over a murmur, about 16 s, seamless.
Samples synthAmbience();

}  // namespace tizzo::assets
