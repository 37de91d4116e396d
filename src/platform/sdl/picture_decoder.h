#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>

namespace tizzo {

// A PNG decoded into an RGBA surface, and whether every pixel of it is fully opaque.
struct DecodedPicture {
    SDL_Surface* surface = nullptr;  // null when the file could not be decoded
    bool opaque = false;
};

// Decodes a set of PNG files at once on a few threads: a new page brings many pictures at
// the same time, and decoding them one after the other holds its first frame. The caller
// owns the surfaces. Thread-safe by construction: each file is read by libpng alone.
std::vector<DecodedPicture> decodePngs(const std::vector<std::filesystem::path>& files);

// Every pixel has full alpha (a format without alpha counts as opaque).
bool fullyOpaque(SDL_Surface* s);

}  // namespace tizzo
