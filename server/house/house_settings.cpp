#include "house/house_settings.h"

#include "core/testo.h"

namespace tizzo::server {

namespace {

bool whole(const SettingsValues& s, const char* key, int lo, int hi, int& out, std::string& problem) {
    const std::string v = settingValue(s, key);
    if (v.empty()) return true;
    const auto n = intero(v, lo, hi);
    if (!n) {
        problem = std::string(key) + " must be a whole number from " + std::to_string(lo) +
                  " to " + std::to_string(hi);
        return false;
    }
    out = static_cast<int>(*n);
    return true;
}

bool flag(const SettingsValues& s, const char* key, bool& out, std::string& problem) {
    const std::string v = settingValue(s, key);
    if (v.empty()) return true;
    if (v != "true" && v != "false") {
        problem = std::string(key) + " must be true or false";
        return false;
    }
    out = v == "true";
    return true;
}

}  // namespace

bool readHouseSettings(const SettingsValues& s, HouseSettings& out, std::string& problem) {
    out.program = settingValue(s, "house_program");
    if (!whole(s, "house_workers", 0, 8, out.workers, problem) ||
        !whole(s, "house_daily_cap", 0, 1000, out.dailyCap, problem) ||
        !whole(s, "house_delay_min", 0, 86400, out.delayMin, problem) ||
        !whole(s, "house_delay_max", 0, 86400, out.delayMax, problem) ||
        !whole(s, "house_wall_seconds", 5, 600, out.wallSeconds, problem) ||
        !flag(s, "house_on_board", out.onGeneralBoard, problem))
        return false;
    if (out.delayMax < out.delayMin) {
        problem = "house_delay_max must not be below house_delay_min";
        return false;
    }
    return true;
}

}  // namespace tizzo::server
