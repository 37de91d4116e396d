#pragma once

#include <SDL.h>

#include <filesystem>

namespace tizzo {

// Writes a 32-bit ARGB surface as an RGBA PNG with the fastest compression: screenshots are
// written often and read rarely, and SDL_image's default compression costs most of the time
// of taking one.
bool writeFastPng(SDL_Surface* surface, const std::filesystem::path& file);

}  // namespace tizzo
