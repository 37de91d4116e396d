#pragma once

#include <filesystem>
#include <string>

#include "config/settings_file.h"

namespace tizzo {

// Settings of the build: a `key = value` file (config/settings_file.h), each key overridable
// by the environment variable TIZZO_<KEY> (upper case); skipped lines go to the app's log.
// Nothing secret is built into the code.
class Settings {
public:
    Settings() = default;
    // Returns false, with the reason in `problem`, when the file exists but cannot be read
    // (not a regular file, larger than the cap); a missing file is no error. A leading UTF-8
    // byte-order mark is skipped; a line that is neither a comment nor `key = value` is
    // logged and skipped.
    bool loadFile(const std::filesystem::path& file, std::string* problem = nullptr);
    // The same rules, on the text of a file.
    void loadText(const std::string& text, const std::string& origin = "settings");
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    std::string get(const std::string& key, const std::string& fallback = "") const;

private:
    SettingsValues values_;
};

}  // namespace tizzo
