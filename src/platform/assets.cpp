#include "platform/assets.h"

#include <array>
#include <fstream>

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
    if (!exists(path) || !readPngSize(resolve(path), s)) {
        missing_.insert(path);
        s = {};
    }
    sizes_[path] = s;
    return s;
}

bool readPngSize(const std::filesystem::path& file, Size& out) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != sig[i]) return false;
    auto be32 = [&](int o) {
        return (std::uint32_t(h[o]) << 24) | (std::uint32_t(h[o + 1]) << 16) |
               (std::uint32_t(h[o + 2]) << 8) | std::uint32_t(h[o + 3]);
    };
    out = {static_cast<double>(be32(16)), static_cast<double>(be32(20))};
    return true;
}

}  // namespace tizzo
