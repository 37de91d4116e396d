#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tizzo {

// Settings of the build: a `key = value` file, each key overridable by the environment
// variable TIZZO_<KEY> (upper case). Nothing secret is built into the code.
class Settings {
public:
    Settings() = default;
    // Returns false when the file exists but cannot be read; a missing file is no error.
    bool loadFile(const std::filesystem::path& file);
    void set(const std::string& key, const std::string& value) { values_[key] = value; }
    std::string get(const std::string& key, const std::string& fallback = "") const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace tizzo
