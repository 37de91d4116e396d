#pragma once

#include <filesystem>
#include <string>

namespace tizzo {

// What keeps the desktop game from being seen and played, as a sentence for the player;
// empty when nothing does.

// The asset folder must hold the pack: its picture and sound folders.
std::string assetPackProblem(const std::filesystem::path& assets);
// SDL's memory-only video drivers show nothing; they are fine only when asked for by name
// (`requested`, SDL's video-driver hint, e.g. from SDL_VIDEODRIVER).
std::string videoDriverProblem(const char* current, const char* requested);

}  // namespace tizzo
