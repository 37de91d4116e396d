#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace tizzo::server {

// The largest picture the service serves.
inline constexpr std::size_t kMassimoImmagineMedia = 8 * 1024 * 1024;

// The bytes of a file of the media folder, named by a path relative to it, or nothing. No
// link is followed below the folder: each folder on the way is opened from the one before
// without following a link, and so is the file; only a regular file of at most `massimo`
// bytes is read (a FIFO or a device never holds the worker). The folder itself is the
// operator's and may be a link.
std::optional<std::string> leggiFileMedia(const std::filesystem::path& cartella,
                                          const std::filesystem::path& relativo,
                                          std::size_t massimo);

}  // namespace tizzo::server
