#pragma once

#include <string>

namespace tizzo::assets {

// The same picture, losslessly re-encoded with the "up" filter on every row: cairo's
// adaptive filters pick Paeth on most rows, which costs the game about twice the time to
// decode a full-screen picture, for a file no smaller. Throws on a PNG it cannot read.
std::string refilterPng(const std::string& png);

}  // namespace tizzo::assets
