/*
 * Keeps files by name in a documents and a temporary directory. Each name is checked before it is
 * joined to its directory; a refused one gives an empty path, which the document calls turn into
 * nullopt or false without touching the disk.
 */
#include "platform/files.h"

#include "config/regular_file.h"
#include "platform/log.h"

namespace tizzo {

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // A std::string can hold a NUL, where the system would end the path early.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

Files::Files(std::filesystem::path documents, std::filesystem::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
    // With an error code a failed creation does not throw; it shows only when a later read or
    // write fails.
    std::error_code ec;
    std::filesystem::create_directories(documents_, ec);
    std::filesystem::create_directories(temporary_, ec);
}

std::filesystem::path Files::documentPath(const std::string& name) const {
    return isPlainFileName(name) ? documents_ / name : std::filesystem::path();
}

std::filesystem::path Files::temporaryPath(const std::string& name) const {
    return isPlainFileName(name) ? temporary_ / name : std::filesystem::path();
}

std::optional<std::string> Files::readDocument(const std::string& name,
                                               std::size_t maxBytes) const {
    auto p = documentPath(name);
    if (p.empty()) return std::nullopt;
    std::string problem;
    auto content = readRegularFile(p, maxBytes, &problem);
    if (!content && !problem.empty())
        logNote("documents file " + name + " " + problem + "; ignored");
    return content;
}

bool Files::writeDocument(const std::string& name, const std::string& content) const {
    auto p = documentPath(name);
    return !p.empty() && replaceFile(p, content);
}

bool Files::deleteDocument(const std::string& name) const {
    auto p = documentPath(name);
    if (p.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(p, ec);
    // Removing a file that does not exist sets no error, so this returns true for it as well.
    return !ec;
}

}  // namespace tizzo
