#pragma once

#include <string>

#include "config/settings_file.h"
#include "core/configurazione.h"

namespace tizzo::server {

// Reads the `house_…` keys: house_program, house_workers (0–8), house_daily_cap (0–1000),
// house_delay_min and house_delay_max (seconds, 0–86400), house_wall_seconds (5–600),
// house_on_board ("true"/"false"). A key not set keeps its
// default; a bad value is an error naming the key.
bool readHouseSettings(const SettingsValues& s, HouseSettings& out, std::string& problem);

}  // namespace tizzo::server
