/*
 * Hands files and text to the shared settings parser, which fills one value map and notes problems
 * through the app's log; lookups read that map.
 */
#include "platform/settings.h"

#include "platform/log.h"

namespace tizzo {

bool Settings::loadFile(const std::filesystem::path& file, std::string* problem) {
    return readSettingsFile(file, values_, logNote, problem);
}

void Settings::loadText(const std::string& text, const std::string& origin) {
    parseSettingsText(text, origin, values_, logNote);
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    return settingValue(values_, key, fallback);
}

}  // namespace tizzo
