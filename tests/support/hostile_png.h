#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tizzo::testing {

// A PNG whose header claims `width` × `height` pixels, with a valid IHDR checksum and a
// little image data: small on disk, huge once decoded.
inline void writeHostilePng(const std::filesystem::path& file, std::uint32_t width,
                            std::uint32_t height) {
    auto crc32 = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        std::string s(4, '\0');
        for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        return s;
    };
    auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data +
               be32(crc32(type + data));
    };
    const std::string ihdr = be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5);
    // A stored zlib block of zero bytes: the first rows of a transparent picture.
    std::string idat("\x78\x01\x00\x00\x04\xff\xfb", 7);
    idat += std::string(1024, '\0');
    std::ofstream out(file, std::ios::binary);
    out << std::string("\x89PNG\r\n\x1a\n", 8) << chunk("IHDR", ihdr) << chunk("IDAT", idat)
        << chunk("IEND", "");
}

}  // namespace tizzo::testing
