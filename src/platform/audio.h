#pragma once

#include <string>

namespace tizzo {

// Channels are numbered from 1, as the app's sound bank uses them.
class Audio {
public:
    static constexpr int kChannels = 32;
    virtual ~Audio() = default;
    // Loads a whole sound; returns an id > 0, or 0 when the file cannot be loaded.
    virtual int load(const std::string& assetPath) = 0;
    // Plays on `channel`, repeating `loops` further times (-1: endlessly).
    virtual void play(int soundId, int channel, int loops) = 0;
    // First channel that plays nothing, or 0 when all are busy.
    virtual int findFreeChannel() = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    virtual double volume(int channel) const = 0;
    virtual bool isPlaying(int channel) const = 0;
};

}  // namespace tizzo
