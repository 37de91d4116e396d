#pragma once

#include <functional>
#include <string>

namespace tizzo {

// The app's diagnostic log: what an operator should know but a player need not see (a
// damaged profile file, a picture that was refused). Goes to standard error unless a sink
// is installed (tests).
void logNote(const std::string& message);

using LogSink = std::function<void(const std::string&)>;
// Installs a sink and returns the previous one; an empty sink restores standard error.
LogSink setLogSink(LogSink sink);

}  // namespace tizzo
