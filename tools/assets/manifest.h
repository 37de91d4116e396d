#pragma once

#include <string>
#include <vector>

namespace tizzo::assets {

// Every picture and sound the game loads, as paths relative to the asset folder
// ("image/..." and "audio/..."), in a stable order and without duplicates.
const std::vector<std::string>& assetManifest();

// The paths of assetManifest() that name pictures (".png") or sounds (".mp3").
std::vector<std::string> manifestPictures();
std::vector<std::string> manifestSounds();

}  // namespace tizzo::assets
