#pragma once

#include <string>

#include "config/settings_file.h"

namespace tizzo::server {

// One key of the service's settings read into `out`; a key not set keeps `out`. False with
// the reason, naming the key, when the value is not a whole number in [lo, hi] ...
bool settingWhole(const SettingsValues& s, const char* key, int lo, int hi, int& out,
                  std::string& problem);
// ... or not "true" or "false".
bool settingFlag(const SettingsValues& s, const char* key, bool& out, std::string& problem);

}  // namespace tizzo::server
