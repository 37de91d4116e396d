#pragma once

#include <cstdint>
#include <vector>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/stage.h"
#include "rules/replay/replay_log.h"

namespace tizzo {

// Records one game's inputs from the moment it is made (the game page's build): every touch
// the stage hears, the back key, suspend and resume, each stamped with the frame slots
// since the start. The game fills in the header; finish() closes the log at the game's end.
class InputRecorder {
public:
    InputRecorder(EventLoop& loop, Stage& stage);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    replay::Log& header() { return log_; }
    // Stops listening and sets the end frame; the log is whole from then on.
    void finish();
    // The encoded log, or empty when it cannot be one (more inputs than a log may hold).
    std::vector<std::uint8_t> encoded() const;
    const replay::Log& log() const { return log_; }

private:
    std::uint32_t frame() const;
    void add(replay::Event e);

    EventLoop& loop_;
    replay::Log log_;
    bool overflow_ = false;
    Handle touches_, keys_, system_;
};

}  // namespace tizzo
