/*
 * Diverts log lines into a vector and puts the earlier sink back on destruction, so nested
 * captures must end in reverse order.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/log.h"

namespace tizzo::testing {

// Collects the app's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = setLogSink([this](const std::string& m) { lines.push_back(m); });
    }
    ~LogCapture() { setLogSink(std::move(previous_)); }
    // The installed sink points at this very object, hence no copies.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool mentions(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    LogSink previous_;
};

}  // namespace tizzo::testing
