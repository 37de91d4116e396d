/*
 * Decodes a PNG held in a string and encodes its rows again with a fixed row filter, with libpng
 * on both sides. One function owns both libpng states and drives the work: read everything, copy
 * the header and palette, then write. The two setjmp wrappers turn libpng's error jump into a
 * false result, which becomes an exception only once control is back in ordinary C++ code.
 */
#include "png_refilter.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tizzo::assets {

namespace {

struct Reader {
    const std::string& data;
    std::size_t at = 0;
};

// Comparing n with the bytes left, rather than adding it to the position, cannot overflow.
// png_error does not return, so a short input never reaches the copy.
void readFromString(png_structp p, png_bytep out, png_size_t n) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(p));
    if (r->data.size() - r->at < n) png_error(p, "truncated");
    std::memcpy(out, r->data.data() + r->at, n);
    r->at += n;
}

void writeToString(png_structp p, png_bytep in, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(in), n);
}

void flushNothing(png_structp) {}

void warnNothing(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back to its caller; no C++ object lives in the
// frames it leaves.
bool readAll(png_structp rp, png_infop ri, Reader* reader) {
    if (setjmp(png_jmpbuf(rp))) return false;
    png_set_read_fn(rp, reader, readFromString);
    // The rows exactly as stored: no transform, so the pixels cannot change.
    png_read_png(rp, ri, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

bool writeAll(png_structp wp, png_infop wi, std::string* out) {
    if (setjmp(png_jmpbuf(wp))) return false;
    png_set_write_fn(wp, out, writeToString, flushNothing);
    png_write_png(wp, wi, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

std::string refilterPng(const std::string& png) {
    png_structp rp = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnNothing);
    png_infop ri = rp ? png_create_info_struct(rp) : nullptr;
    png_structp wp = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, warnNothing);
    png_infop wi = wp ? png_create_info_struct(wp) : nullptr;
    // Holds references, so it sees the handles as they are at scope exit, on a throw as well as on
    // return. Each side is tested separately because either may have failed to be created.
    struct Cleanup {
        png_structp &rp, &wp;
        png_infop &ri, &wi;
        ~Cleanup() {
            if (rp) png_destroy_read_struct(&rp, ri ? &ri : nullptr, nullptr);
            if (wp) png_destroy_write_struct(&wp, wi ? &wi : nullptr);
        }
    } cleanup{rp, wp, ri, wi};
    if (!ri || !wi) throw std::runtime_error("PNG: out of memory");

    Reader reader{png};
    if (!readAll(rp, ri, &reader)) throw std::runtime_error("PNG: cannot read cairo's picture");
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(rp, ri, &w, &h, &depth, &colour, &interlace, &compression, &filter);
    // These rows belong to the read state and are lent to the writer, so that state must live
    // until writeAll is done.
    png_bytepp rows = png_get_rows(rp, ri);

    if (interlace != PNG_INTERLACE_NONE) throw std::runtime_error("PNG: interlaced");
    std::string out;
    png_set_IHDR(wp, wi, w, h, depth, colour, PNG_INTERLACE_NONE, compression, filter);
    // Palette rows hold only indices, so the colours and their transparency must be copied too or
    // the pixels would change meaning.
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int n = 0;
        if (png_get_PLTE(rp, ri, &palette, &n)) png_set_PLTE(wp, wi, palette, n);
        png_bytep alpha = nullptr;
        int na = 0;
        png_color_16p key = nullptr;
        if (png_get_tRNS(rp, ri, &alpha, &na, &key)) png_set_tRNS(wp, wi, alpha, na, key);
    }
    png_set_filter(wp, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(wp, 9);
    png_set_rows(wp, wi, rows);
    if (!writeAll(wp, wi, &out)) throw std::runtime_error("PNG: cannot encode");
    return out;
}

}  // namespace tizzo::assets
