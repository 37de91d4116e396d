/*
 * Collects touches, back presses, suspends and resumes into one log. The three listeners all end
 * in add(), which stamps each event with the frame slots passed since construction. finish() drops
 * the listeners before it sets the end frame, and encoded() is meant to follow it.
 */
#include "game/replay/input_recorder.h"

#include <cmath>
#include <stdexcept>

namespace tizzo {

InputRecorder::InputRecorder(EventLoop& loop, Stage& stage) : loop_(loop) {
    log_.startSlot = loop.frameIndex();
    log_.startMs = loop.now();
    touches_ = stage.observeTouches([this](TouchPhase phase, double x, double y) {
        replay::Event e;
        // The cast needs each TouchPhase to have the same number as its replay::EventKind.
        e.kind = static_cast<replay::EventKind>(static_cast<int>(phase));
        e.x = static_cast<std::int32_t>(std::lround(x));
        e.y = static_cast<std::int32_t>(std::lround(y));
        add(e);
    });
    keys_ = loop.onKey([this](const KeyEvent& k) {
        // The press is what the game acts on; a replay sends the release after it.
        if (k.name == "back" && k.down) add({0, replay::EventKind::Back});
        return false;
    });
    system_ = loop.onSystem([this](SystemEvent s) {
        add({0,
             s == SystemEvent::Suspend ? replay::EventKind::Suspend : replay::EventKind::Resume});
    });
}

std::uint32_t InputRecorder::frame() const {
    const std::uint64_t f = loop_.frameIndex() - log_.startSlot;
    // Capped before narrowing, so a very long game cannot wrap round to a small frame number.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(f, replay::kMaxFrames + 1));
}

void InputRecorder::add(replay::Event e) {
    // A full log drops the event and sets the flag, so encoded() returns nothing instead of a
    // truncated game.
    if (log_.events.size() >= replay::kMaxEvents) {
        overflow_ = true;
        return;
    }
    e.frame = frame();
    log_.events.push_back(e);
}

void InputRecorder::finish() {
    touches_.reset();
    keys_.reset();
    system_.reset();
    log_.endFrame = frame();
}

std::vector<std::uint8_t> InputRecorder::encoded() const {
    if (overflow_) return {};
    try {
        return replay::encode(log_);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

}  // namespace tizzo
