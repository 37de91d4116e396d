#include "replay/replay_settings.h"

#include <unistd.h>

#include <filesystem>

#include "core/setting_values.h"
#include "replay/replay_run.h"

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

std::string replaySetupProblem(const ReplaySettings& settings) {
    if (settings.policy == ReplaySettings::Policy::Off) return {};
    const std::string consequence = settings.policy == ReplaySettings::Policy::Require
                                        ? ": every score will be refused"
                                        : ": every score will be kept unverified";
    const auto program = settings.program.empty() ? defaultReplayProgram() : settings.program;
    if (::access(program.c_str(), X_OK) != 0)
        return "no replay program at " + program.string() + " (replay_program)" + consequence;
    std::error_code ec;
    if (!settings.assets.empty() && !std::filesystem::is_directory(settings.assets, ec))
        return "no asset folder at " + settings.assets.string() + " (replay_assets)" + consequence;
    return {};
}

}  // namespace tizzo::server
