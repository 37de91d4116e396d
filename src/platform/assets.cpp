/*
 * Maps asset paths to files and reads picture sizes from file headers without decoding pixels.
 * resolve() sends registered external keys to their stored file and joins other paths to the root;
 * exists() and the size functions build on it and record failures in missing_. Pack pictures must
 * be PNG and their size is cached; external ones may be PNG or JPEG and are measured at each call.
 */
#include "platform/assets.h"

#include <array>
#include <fstream>

#include "platform/log.h"

namespace tizzo {

std::filesystem::path Assets::resolve(const std::string& path) const {
    if (auto it = external_.find(path); it != external_.end()) return it->second;
    // Asset paths come from the app's own code; refuse anything that would leave the root.
    std::filesystem::path rel(path);
    // An empty path means refused, and exists() then reports the picture as not there.
    if (rel.is_absolute()) return {};
    // Compared part by part, so "image/a..b.png" passes while "image/../x.png" is refused.
    for (const auto& part : rel)
        if (part == "..") return {};
    return root_ / rel;
}

bool Assets::exists(const std::string& path) {
    auto file = resolve(path);
    // With an error code passed in, a file system error does not throw; the file just counts as
    // missing.
    std::error_code ec;
    bool ok = !file.empty() && std::filesystem::is_regular_file(file, ec);
    if (!ok) missing_.insert(path);
    return ok;
}

Size Assets::externalSize(const std::string& key) {
    // A download is decoded whole: a header claiming more than this is not shown.
    constexpr double kMaxSide = kMaxPictureSide;
    Size s;
    const auto file = resolve(key);
    if (exists(key)) {
        std::uint32_t w = 0, h = 0;
        if (readPngSize(file, w, h))
            s = {static_cast<double>(w), static_cast<double>(h)};
        else if (!readJpegSize(file, s))
            s = {};
    }
    // A failed read leaves 0 x 0, so this one test covers missing, unreadable and oversized files.
    if (s.w > 0 && s.h > 0 && s.w <= kMaxSide && s.h <= kMaxSide) return s;
    missing_.insert(key);
    return {};
}

Size Assets::imageSize(const std::string& path) {
    if (external_.count(path)) return externalSize(path);
    auto it = sizes_.find(path);
    if (it != sizes_.end()) return it->second;
    Size s;
    std::uint32_t w = 0, h = 0;
    if (!exists(path)) {
        // Already noted as missing.
    } else if (!readPngSize(resolve(path), w, h)) {
        missing_.insert(path);
        logNote("picture " + path + " is not a readable PNG; treated as missing");
    } else if (w > kMaxPictureSide || h > kMaxPictureSide ||
               std::uint64_t{w} * h > kMaxPicturePixels) {
        missing_.insert(path);
        logNote("picture " + path + " claims " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, more than " + std::to_string(kMaxPictureSide) +
                " a side; treated as missing");
    } else {
        s = {static_cast<double>(w), static_cast<double>(h)};
    }
    // Failures are cached as 0 x 0 too, so a bad picture is logged once and stays unavailable even
    // if its file changes later.
    sizes_[path] = s;
    return s;
}

std::string Assets::addExternalPicture(const std::filesystem::path& file) {
    // The ':' never appears in the pack's own paths, so a key cannot shadow an asset.
    std::string key =
        "external:" + std::to_string(external_.size() + 1) + ":" + file.filename().string();
    external_[key] = file;
    return key;
}

// Walks the marker segments from the start, skipping each by its length, until a frame header
// gives the size. byte() yields -1 at the end of the file, which the checks below turn into false,
// so a truncated file ends the loop.
bool readJpegSize(const std::filesystem::path& file, Size& out) {
    std::ifstream in(file, std::ios::binary);
    auto byte = [&]() -> int {
        char c;
        return in.get(c) ? static_cast<unsigned char>(c) : -1;
    };
    if (byte() != 0xFF || byte() != 0xD8) return false;
    for (;;) {
        int b = byte();
        if (b != 0xFF) return false;
        int marker = byte();
        while (marker == 0xFF) marker = byte();
        if (marker < 0) return false;
        // Markers without a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const int hi = byte(), lo = byte();
        if (hi < 0 || lo < 0) return false;
        const int length = (hi << 8) | lo;
        // The length includes its own two bytes, so less than 2 is invalid; a length of 16 leaves
        // 14 bytes to skip.
        if (length < 2) return false;
        // C4, C8 and CC fall inside the frame range but do not start a frame, so their bytes must
        // not be read as a size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (byte() < 0) return false;  // sample precision
            // Height comes before width, high byte first: 0x02 0x58 is 2 * 256 + 88 = 600.
            const int h1 = byte(), h0 = byte(), w1 = byte(), w0 = byte();
            if (h0 < 0 || w0 < 0 || h1 < 0 || w1 < 0) return false;
            const int h = (h1 << 8) | h0, w = (w1 << 8) | w0;
            if (w == 0 || h == 0) return false;
            out = {static_cast<double>(w), static_cast<double>(h)};
            return true;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
        in.seekg(length - 2, std::ios::cur);
        if (!in) return false;
    }
}

bool readPngSize(const std::filesystem::path& file, std::uint32_t& width, std::uint32_t& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    // Covers the signature, the first chunk's length of 13 and its type; matching all 16 bytes
    // fixes the width at offset 16 and the height at 20.
    static const unsigned char sig[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 16; ++i)
        if (h[i] != sig[i]) return false;
    // Widened before shifting, so a top byte of 0x80 or more does not overflow a signed int. Bytes
    // 0, 0, 2, 128 give 640.
    auto be32 = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) |
               (std::uint32_t(h[o + 2]) << 8) | std::uint32_t(h[o + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace tizzo
