#pragma once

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
    // Natural size of a picture, read from its header; 0×0 when missing or unreadable.
    Size imageSize(const std::string& path);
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

// Reads the pixel size of a PNG file from its header.
bool readPngSize(const std::filesystem::path& file, Size& out);
// Reads the pixel size of a JPEG file from its first frame header.
bool readJpegSize(const std::filesystem::path& file, Size& out);

}  // namespace tizzo
