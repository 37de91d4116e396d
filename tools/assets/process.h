#pragma once

#include <string>
#include <vector>

namespace tizzo::assets {

using Command = std::vector<std::string>;

// Runs each command (an argument vector, never a shell line; the program is looked up
// on PATH), at most `jobs` at once. Throws std::runtime_error naming the first command
// that could not start or did not exit with status 0.
void runCommands(const std::vector<Command>& commands, unsigned jobs);

}  // namespace tizzo::assets
