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
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::filesystem::path root_;
    std::map<std::string, Size> sizes_;
    std::set<std::string> missing_;
};

// Reads the pixel size of a PNG file from its header.
bool readPngSize(const std::filesystem::path& file, Size& out);

}  // namespace tizzo
