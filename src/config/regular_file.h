#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tizzo {

// Reads a whole regular file of at most `maxBytes`. Never blocks on a FIFO, never reads a
// device, never reads past the cap. Without a result, `problem` says why, and stays empty
// when the file simply does not exist.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* problem = nullptr);

// Writes `content` beside `file` and renames it over, so a crash never leaves a half-written
// file, and whatever `file` was (a FIFO, a link) is replaced rather than written through.
bool replaceFile(const std::filesystem::path& file, const std::string& content);

}  // namespace tizzo
