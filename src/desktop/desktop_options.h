#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tizzo {

struct DesktopOptions {
    std::filesystem::path assets;
    std::filesystem::path dataDir;    // device id, analytics log, default settings file
    std::filesystem::path documents;  // the app's documents folder
    std::filesystem::path temporary;
    std::filesystem::path settingsFile;
    // The page opened after start-up; empty for the app's own first page.
    std::string firstPage;
    // When set, each game's input log goes to PREFIX.log and what the game claims (score,
    // served orders) to PREFIX.claim once its result page shows: for checking a replay.
    std::filesystem::path replaySave;
};

// The options of the command line over the desktop's defaults; none when the line is bad
// (the usage is then printed) or help was asked for.
std::optional<DesktopOptions> parseDesktopOptions(int argc, char** argv, int& exitCode);

}  // namespace tizzo
