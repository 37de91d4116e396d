#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/scene.h"

namespace tizzo {

// The app's pictures and sounds, found by their paths ("image/...", "audio/...") under one
// root folder. A path that is not there is recorded as missing rather than failing.
class Assets {
public:
    explicit Assets(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path resolve(const std::string& path) const;
    bool exists(const std::string& path);
    // A picture is decoded whole into memory, so a header may not claim more than this: far
    // above any picture of the game (the largest covers the content area), far below what
    // would stall the window or exhaust memory.
    static constexpr std::uint32_t kMaxPictureSide = 4096;
    static constexpr std::uint64_t kMaxPicturePixels = 4096ull * 4096ull;

    // Natural size of a picture, read from its header; 0×0 when missing, unreadable, not a
    // PNG or larger than the bounds, and then it counts as missing (and is logged).
    Size imageSize(const std::string& path);
    // Whether a renderer may decode the picture: it is there and its header passed the checks.
    bool pictureLoadable(const std::string& path) { return imageSize(path).w > 0; }
    void noteMissing(const std::string& path) { missing_.insert(path); }

    // A picture the app stored outside the pack (a download in the temporary folder), PNG or
    // JPEG, under a new key at each call: a file written again later is never shown from a
    // renderer's copy of the earlier one. Only files given here resolve outside the root.
    std::string addExternalPicture(const std::filesystem::path& file);
    const std::set<std::string>& missing() const { return missing_; }

private:
    Size externalSize(const std::string& key);

    std::filesystem::path root_;
    std::map<std::string, Size> sizes_;
    std::set<std::string> missing_;
    std::map<std::string, std::filesystem::path> external_;
};

// Reads the pixel size of a PNG file from its header (signature and IHDR chunk); false for
// anything else or a size of 0.
bool readPngSize(const std::filesystem::path& file, std::uint32_t& width, std::uint32_t& height);
// Reads the pixel size of a JPEG file from its first frame header.
bool readJpegSize(const std::filesystem::path& file, Size& out);

}  // namespace tizzo
