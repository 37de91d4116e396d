/*
 * Reads `key = value` text into the caller's map and answers lookups, with the environment taking
 * precedence. readSettingsFile passes a file's content to parseSettingsText, which adds to the
 * map; settingValue looks at the environment on each call, so an override never enters the map.
 */
#include "config/settings_file.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "config/regular_file.h"

namespace tizzo {

namespace {
std::string trim(const std::string& s) {
    // The "\r" matters for files with CRLF line ends, since getline removes only the "\n".
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
}  // namespace

void parseSettingsText(const std::string& text, const std::string& origin, SettingsValues& values,
                       const SettingsNote& note) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    std::istringstream in(text.starts_with(bom) ? text.substr(bom.size()) : text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Only the first '=' splits the line: "a = b=c" gives key "a" and value "b=c", while "= x"
        // has an empty key and is skipped.
        auto eq = t.find('=');
        auto key = eq == std::string::npos ? "" : trim(t.substr(0, eq));
        if (key.empty()) {
            if (note)
                note(origin + " line " + std::to_string(number) + " is not 'key = value'; skipped");
            continue;
        }
        values[key] = trim(t.substr(eq + 1));
    }
}

bool readSettingsFile(const std::filesystem::path& file, SettingsValues& values,
                      const SettingsNote& note, std::string* problem) {
    std::string why;
    auto text = readRegularFile(file, kMaxSettingsBytes, &why);
    if (!text) {
        if (problem) *problem = why;
        // An empty reason marks a missing file, which succeeds and leaves the map as it was.
        return why.empty();
    }
    parseSettingsText(*text, file.string(), values, note);
    return true;
}

std::string settingValue(const SettingsValues& values, const std::string& key,
                         const std::string& fallback) {
    std::string env = "TIZZO_";
    for (char c : key) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A variable that is set but empty still wins over the file.
    if (const char* v = std::getenv(env.c_str())) return v;
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

}  // namespace tizzo
