/*
 * Turns single settings into typed values: failures write `problem` and leave `out` alone,
 * successes do the reverse.
 */
#include "core/setting_values.h"

#include "core/testo.h"

namespace tizzo::server {

bool settingWhole(const SettingsValues& s, const char* key, int lo, int hi, int& out,
                  std::string& problem) {
    const std::string v = settingValue(s, key);
    // Empty counts as unset and succeeds, so the caller's preset stands.
    if (v.empty()) return true;
    const auto n = intero(v, lo, hi);
    if (!n) {
        problem = std::string(key) + " must be a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi);
        return false;
    }
    // The narrowing is lossless, since lo and hi are ints themselves.
    out = static_cast<int>(*n);
    return true;
}

bool settingFlag(const SettingsValues& s, const char* key, bool& out, std::string& problem) {
    const std::string v = settingValue(s, key);
    if (v.empty()) return true;
    // Exact match: "True" or "1" is refused.
    if (v != "true" && v != "false") {
        problem = std::string(key) + " must be true or false";
        return false;
    }
    out = v == "true";
    return true;
}

}  // namespace tizzo::server
