#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"

namespace tizzo {

struct MixApi;

// Sound through SDL_mixer. When no audio device opens (no sound card, a CI machine) it
// carries on silently: sounds still load by id and channels report that they are free.
// A sound is decoded when it is first played, so start-up does not wait for every sound and
// sounds never played take no memory; one that cannot be decoded stays silent. The device
// opens with `open()`, which the window calls after its first frame, or else with the first
// sound played.
class SdlAudio : public Audio {
public:
    explicit SdlAudio(Assets& assets);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device (once; later calls do nothing). Waits for the library if need be.
    void open();
    // Opens the device first.
    bool audible();
    // The largest sound file played (the pack's largest is a quarter of a megabyte).
    static constexpr std::uintmax_t kMaxSoundBytes = 8u << 20;

    int load(const std::string& assetPath) override;
    void play(int soundId, int channel, int loops) override;
    int findFreeChannel() override;
    void stop(int channel) override;
    void setVolume(int channel, double volume) override;
    double volume(int channel) const override;
    bool isPlaying(int channel) const override;

private:
    static bool validChannel(int channel) { return channel >= 1 && channel <= kChannels; }

    Assets& assets_;
    const MixApi* mix_ = nullptr;
    bool tried_ = false;  // open() has run
    bool subsystem_ = false;
    bool open_ = false;
    struct Sound {
        std::string file;
        Mix_Chunk* chunk = nullptr;
        bool tried = false;  // decoded, or found undecodable
    };
    Mix_Chunk* decoded(Sound& s);
    std::vector<Sound> sounds_;  // id − 1
    double volumes_[kChannels + 1];
};

}  // namespace tizzo
