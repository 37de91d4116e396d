#pragma once

#include <filesystem>

#include "platform/handle.h"

namespace tizzo {

class App;

// Writes each ended game's input log to PREFIX.log and its claim ("score=", one "order="
// per served order) to PREFIX.claim once the result page, which adds any bonus, is up.
[[nodiscard]] Handle saveReplays(App& app, const std::filesystem::path& prefix);

}  // namespace tizzo
