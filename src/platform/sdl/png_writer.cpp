/*
 * Writes a surface to a PNG file through libpng's row-based calls. The outer function owns the
 * file, the libpng structs, the row table and the surface lock, and the inner one makes the calls
 * that may jump out on an error. Either way control returns to the outer function, which releases
 * everything.
 */
#include "platform/sdl/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace tizzo {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports failures by longjmp, so this frame holds nothing with a destructor.
bool writeRows(png_structp png, png_infop info, std::FILE* out, int w, int h, png_bytep* rows) {
    // Zero on the first pass; a libpng error in a later call lands here again with another value.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    // One fixed filter spares libpng from trying several on each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    // ARGB8888 lies in memory as B, G, R, A on a little-endian machine.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
        png_set_bgr(png);
    else
        png_set_swap_alpha(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool writeFastPng(SDL_Surface* surface, const std::filesystem::path& file) {
    // Checked before the file is opened, so a refused surface leaves an existing file untouched.
    if (!surface || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface->h));
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Rows are stepped by pitch, which may exceed four bytes times the width, and only once the
    // surface is locked.
    for (int y = 0; y < surface->h; ++y)
        rows[static_cast<std::size_t>(y)] = static_cast<png_bytep>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch;
    bool ok = writeRows(png, info, out.get(), surface->w, surface->h, rows.data());
    png_destroy_write_struct(&png, &info);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // A write error may show only when buffered bytes leave stdio, so the flush counts towards the
    // result.
    return ok && std::fflush(out.get()) == 0;
}

}  // namespace tizzo
