#pragma once

#include <string>

#include "config/settings_file.h"
#include "core/configurazione.h"

namespace tizzo::server {

// Reads the `replay_…` keys and `board_verified_only`; false with the reason, naming the key,
// on a bad value.
bool readReplaySettings(const SettingsValues& s, ReplaySettings& out, std::string& problem);
// What would make every replay fail (no program to run, no asset folder), said at start, or
// empty. With `off` nothing runs.
std::string replaySetupProblem(const ReplaySettings& settings);

}  // namespace tizzo::server
