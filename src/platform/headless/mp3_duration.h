#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tizzo {

// Playing time in ms of an MPEG audio stream (layers I to III, MPEG 1, 2 and 2.5), found
// by walking its frame headers. A leading ID3v2 tag and a trailing tag are skipped; a
// Xing/Info frame is not counted, and the encoder delay and padding of a LAME tag are taken
// off. Empty when the data holds no run of valid frames.
std::optional<double> mp3DurationMs(std::string_view data);
std::optional<double> mp3FileDurationMs(const std::filesystem::path& file);

}  // namespace tizzo
