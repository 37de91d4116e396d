#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/event_loop.h"
#include "platform/handle.h"

namespace tizzo {

class Ctrans;
struct Tween;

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
    // Stops the channel and any fade running on it.
    void stopAudio(int channel);
    // Fades a channel's volume (0 to 1) to `volume` over `ms`, linearly; replaces a fade
    // already running on that channel.
    void fade(int channel, double volume, double ms);
    void setVolume(int channel, double volume);

    bool hasSlot(const std::string& slot) const { return slots_.count(slot) > 0; }
    // The slot a sound file belongs to ("22_1", "music"), or "" for a file of no slot.
    std::string slotOfPath(const std::string& path) const;
    // The first free channel that is not kept for a fixed use, or 0 when none is free.
    int canaleLibero() const;

private:
    void cancelFade(int channel);

    EventLoop& loop_;
    Audio& audio_;
    Ctrans& ctrans_;
    std::map<std::string, int> slots_;
    std::map<int, std::shared_ptr<Tween>> fades_;
    // Timers without an owner hold only a weak reference, so a bank that is gone before
    // its sounds are due is never reached.
    Liveness alive_;
};

}  // namespace tizzo
