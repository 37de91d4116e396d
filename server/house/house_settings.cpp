/*
 * Fills the house settings from the configured values, with a range for each number and a check
 * across the two delays.
 */
#include "house/house_settings.h"

#include "core/setting_values.h"

namespace tizzo::server {

bool readHouseSettings(const SettingsValues& s, HouseSettings& out, std::string& problem) {
    out.program = settingValue(s, "house_program");
    // The chain stops at the first refusal, so after false some fields of out are new and others
    // untouched.
    if (!settingWhole(s, "house_workers", 0, 8, out.workers, problem) ||
        !settingWhole(s, "house_daily_cap", 0, 1000, out.dailyCap, problem) ||
        !settingWhole(s, "house_delay_min", 0, 86400, out.delayMin, problem) ||
        !settingWhole(s, "house_delay_max", 0, 86400, out.delayMax, problem) ||
        !settingWhole(s, "house_wall_seconds", 5, 600, out.wallSeconds, problem) ||
        !settingFlag(s, "house_on_board", out.onGeneralBoard, problem))
        return false;
    // Equal delays pass: 60 and 60 are accepted, a minimum of 60 with a maximum of 59 is not.
    if (out.delayMax < out.delayMin) {
        problem = "house_delay_max must not be below house_delay_min";
        return false;
    }
    return true;
}

}  // namespace tizzo::server
