#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace tizzo {

// The settings file of a build, shared by the game and the reference service: `key = value`
// lines, each key overridable by the environment variable TIZZO_<KEY> (upper case).

using SettingsValues = std::map<std::string, std::string>;
// Told about each line that is skipped as junk.
using SettingsNote = std::function<void(const std::string&)>;

inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Adds the keys of `text` to `values`, a later line winning. A leading UTF-8 byte-order mark,
// blank lines and lines starting with '#' are skipped; a line that is neither a comment nor
// `key = value` goes to `note`, with `origin` and its line number, and is skipped.
void parseSettingsText(const std::string& text, const std::string& origin, SettingsValues& values,
                       const SettingsNote& note);

// The same, on a regular file of at most kMaxSettingsBytes. Returns false, with the reason in
// `problem`, when the file exists but cannot be read; a missing file is no error.
bool readSettingsFile(const std::filesystem::path& file, SettingsValues& values,
                      const SettingsNote& note, std::string* problem = nullptr);

// TIZZO_<KEY> when set, else the value read, else `fallback`.
std::string settingValue(const SettingsValues& values, const std::string& key,
                         const std::string& fallback = "");

}  // namespace tizzo
