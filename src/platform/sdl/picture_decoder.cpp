/*
 * Decodes PNG files into RGBA surfaces and tells whether a surface has any see-through pixel. The
 * calling thread and up to three helpers draw file indices from one shared counter until none is
 * left. Each result goes into the slot of its file, so the output keeps the input's order and a
 * failed file leaves a null surface there.
 */
#include "platform/sdl/picture_decoder.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace tizzo {

namespace {

constexpr unsigned kMaxThreads = 4;

DecodedPicture decodeOne(const std::filesystem::path& file) {
    DecodedPicture out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return out;
    // Set after the header is read, since that step fills in the file's own format; libpng then
    // converts grey, palette or RGB data to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                       static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        png_image_free(&image);
        return out;
    }
    if (!png_image_finish_read(&image, nullptr, s->pixels, s->pitch, nullptr)) {
        png_image_free(&image);
        SDL_FreeSurface(s);
        return out;
    }
    out.surface = s;
    out.opaque = fullyOpaque(s);
    return out;
}

}  // namespace

bool fullyOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!SDL_ISPIXELFORMAT_ALPHA(f->format) && f->Amask == 0 && !SDL_HasColorKey(s)) return true;
    // Only 32-bit pixels with an alpha mask are scanned; other layouts with transparency count as
    // not opaque.
    if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_HasColorKey(s)) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                    static_cast<std::ptrdiff_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

std::vector<DecodedPicture> decodePngs(const std::vector<std::filesystem::path>& files) {
    std::vector<DecodedPicture> out(files.size());
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    // Three files on eight cores give min(4, 8, 3) = 3 workers, so two extra threads; an empty
    // list starts none.
    const auto workers =
        static_cast<unsigned>(std::min<std::size_t>({kMaxThreads, hw, files.size()}));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each index is handed out once and the vector never grows, so no two threads touch the
        // same slot.
        for (std::size_t i; (i = next.fetch_add(1)) < files.size();) out[i] = decodeOne(files[i]);
    };
    std::vector<std::thread> pool;
    // This thread takes its share too.
    for (unsigned w = 1; w < workers; ++w) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: the rest is done here
        }
    }
    work();
    for (auto& t : pool) t.join();
    return out;
}

}  // namespace tizzo
