#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tizzo {

// The app's documents and temporary directories. Names are plain file names inside them.
class Files {
public:
    // Profile files hold one short value, answer files a page of XML: anything bigger is
    // damage, not data.
    static constexpr std::size_t kMaxDocumentBytes = 1 << 20;

    Files(std::filesystem::path documents, std::filesystem::path temporary);

    const std::filesystem::path& documents() const { return documents_; }
    const std::filesystem::path& temporary() const { return temporary_; }

    // The path of a file of the documents directory; empty for a name that would leave it.
    std::filesystem::path documentPath(const std::string& name) const;
    std::filesystem::path temporaryPath(const std::string& name) const;

    // A missing file is absent; so is one that is not a regular file or exceeds `maxBytes`,
    // which is also logged.
    std::optional<std::string> readDocument(const std::string& name,
                                            std::size_t maxBytes = kMaxDocumentBytes) const;
    bool writeDocument(const std::string& name, const std::string& content) const;
    bool deleteDocument(const std::string& name) const;

private:
    std::filesystem::path documents_, temporary_;
};

bool isPlainFileName(const std::string& name);

}  // namespace tizzo
