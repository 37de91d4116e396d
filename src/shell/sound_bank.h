#pragma once

#include <map>
#include <string>

#include "platform/audio.h"
#include "platform/event_loop.h"
#include "platform/handle.h"

namespace tizzo {

class Ctrans;

// The numbered sound slots ("3", "22_1", "music"), loaded once and played by name.
class SoundBank {
public:
    SoundBank(EventLoop& loop, Audio& audio, Ctrans& ctrans);

    void loadAudio();
    // Plays after `delay` ms on `channel` (0: the channel free at the moment of the call),
    // repeating `loops` further times (-1: endlessly). The sound starts from a one-shot
    // timer; `owner`, when given, holds that timer so a page's teardown drops it.
    void playAudio(const std::string& slot, double delay = 0, int channel = 0, int loops = 0,
                   Scope* owner = nullptr);
    void playAudio(int slot, double delay = 0, int channel = 0, int loops = 0,
                   Scope* owner = nullptr) {
        playAudio(std::to_string(slot), delay, channel, loops, owner);
    }
    void playAudioReal(const std::string& slot, int channel = 0, int loops = 0);
    void stopAudio(int channel);
    // Fades a channel's volume to `volume` over `ms`.
    void fade(int channel, double volume, double ms);
    void setVolume(int channel, double volume);

    bool hasSlot(const std::string& slot) const { return slots_.count(slot) > 0; }

private:
    EventLoop& loop_;
    Audio& audio_;
    Ctrans& ctrans_;
    std::map<std::string, int> slots_;
};

}  // namespace tizzo
