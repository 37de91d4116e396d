#include "replay/replay_settings.h"

#include "core/setting_values.h"

namespace tizzo::server {

bool readReplaySettings(const SettingsValues& s, ReplaySettings& out, std::string& problem) {
    const std::string policy = settingValue(s, "replay_policy");
    if (policy == "off" || policy.empty())
        out.policy = ReplaySettings::Policy::Off;
    else if (policy == "record")
        out.policy = ReplaySettings::Policy::Record;
    else if (policy == "require")
        out.policy = ReplaySettings::Policy::Require;
    else {
        problem = "replay_policy must be off, record or require";
        return false;
    }
    out.program = settingValue(s, "replay_program");
    out.assets = settingValue(s, "replay_assets");
    return settingWhole(s, "replay_workers", 1, 64, out.workers, problem) &&
           settingWhole(s, "replay_queue", 1, 100000, out.queue, problem) &&
           settingWhole(s, "replay_wall_seconds", 1, 600, out.wallSeconds, problem) &&
           settingWhole(s, "replay_cpu_seconds", 1, 600, out.cpuSeconds, problem) &&
           settingWhole(s, "replay_memory_mb", 32, 65536, out.memoryMb, problem) &&
           settingWhole(s, "replay_seed_minutes", 1, 1440, out.seedMinutes, problem) &&
           settingWhole(s, "replay_wait_ms", 0, 60000, out.waitMs, problem) &&
           settingFlag(s, "board_verified_only", out.boardVerifiedOnly, problem);
}

}  // namespace tizzo::server
