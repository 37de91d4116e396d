#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tizzo {

// The app's documents and temporary directories. Names are plain file names inside them.
class Files {
public:
    Files(std::filesystem::path documents, std::filesystem::path temporary);

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& temporary() const { return temporary_; }

    // The path of a file of the documents directory; empty for a name that would leave it.
    std::filesystem::path documentPath(const std::string& name) const;
    std::filesystem::path temporaryPath(const std::string& name) const;

    std::optional<std::string> readDocument(const std::string& name) const;
    bool writeDocument(const std::string& name, const std::string& content) const;
    bool deleteDocument(const std::string& name) const;

private:
    std::filesystem::path documents_, temporary_;
};

bool isPlainFileName(const std::string& name);

}  // namespace tizzo
