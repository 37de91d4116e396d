#pragma once

#include <filesystem>
#include <string>

namespace tizzo {

// What keeps the desktop game from being seen and played, as a sentence for the player;
// empty when nothing does.

// The asset folder must hold the pack: its picture and sound folders.
std::string assetPackProblem(const std::filesystem::path& assets);
// SDL's memory-only video drivers show nothing; they are fine only when asked for by name
// (`requested`, SDL's video-driver hint, e.g. from SDL_VIDEODRIVER). `display` and `wayland`
// are the values of DISPLAY and WAYLAND_DISPLAY (null when unset): the sentence says whether
// none is set or nothing answers at the one set.
std::string videoDriverProblem(const char* current, const char* requested, const char* display,
                               const char* wayland);

}  // namespace tizzo
