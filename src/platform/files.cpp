#include "platform/files.h"

#include <fstream>
#include <sstream>

namespace tizzo {

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

Files::Files(std::filesystem::path documents, std::filesystem::path temporary)
    : documents_(std::move(documents)), temporary_(std::move(temporary)) {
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

std::optional<std::string> Files::readDocument(const std::string& name) const {
    auto p = documentPath(name);
    if (p.empty()) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Files::writeDocument(const std::string& name, const std::string& content) const {
    auto p = documentPath(name);
    if (p.empty()) return false;
    // Write beside and rename, so a crash never leaves a half-written profile file.
    auto tmp = p;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, p, ec);
    return !ec;
}

bool Files::deleteDocument(const std::string& name) const {
    auto p = documentPath(name);
    if (p.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(p, ec);
    return !ec;
}

}  // namespace tizzo
