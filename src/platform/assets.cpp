#include "platform/assets.h"

#include <array>
#include <fstream>

#include "platform/log.h"

namespace tizzo {

std::filesystem::path Assets::resolve(const std::string& path) const {
    // Asset paths come from the app's own code; refuse anything that would leave the root.
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    return root_ / rel;
}

bool Assets::exists(const std::string& path) {
    auto file = resolve(path);
    std::error_code ec;
    bool ok = !file.empty() && std::filesystem::is_regular_file(file, ec);
    if (!ok) missing_.insert(path);
    return ok;
}

Size Assets::imageSize(const std::string& path) {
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
    sizes_[path] = s;
    return s;
}

bool readPngSize(const std::filesystem::path& file, std::uint32_t& width, std::uint32_t& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    static const unsigned char sig[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                          0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 16; ++i)
        if (h[i] != sig[i]) return false;
    auto be32 = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) |
               (std::uint32_t(h[o + 2]) << 8) | std::uint32_t(h[o + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace tizzo
