#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace tizzo {

SdlAudio::SdlAudio(Assets& assets) : assets_(assets) {
    std::fill(std::begin(volumes_), std::end(volumes_), 1.0);
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!open_) {
        std::cerr << "tizzo: no sound (" << SDL_GetError() << ")\n";
        return;
    }
    Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& snd : sounds_)
            if (snd.chunk) Mix_FreeChunk(snd.chunk);
        Mix_CloseAudio();
    }
    if (subsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

int SdlAudio::load(const std::string& assetPath) {
    if (!assets_.exists(assetPath)) return 0;
    sounds_.push_back({assets_.resolve(assetPath).string()});
    return static_cast<int>(sounds_.size());
}

Mix_Chunk* SdlAudio::decoded(Sound& s) {
    if (!s.tried && open_) {
        s.tried = true;
        s.chunk = Mix_LoadWAV(s.file.c_str());
        if (!s.chunk) std::cerr << "tizzo: cannot decode " << s.file << '\n';
    }
    return s.chunk;
}

void SdlAudio::play(int soundId, int channel, int loops) {
    if (soundId <= 0 || soundId > static_cast<int>(sounds_.size())) return;
    if (channel <= 0) channel = findFreeChannel();
    if (!validChannel(channel)) return;
    if (!open_) return;
    Mix_Chunk* chunk = decoded(sounds_[static_cast<std::size_t>(soundId - 1)]);
    if (!chunk) return;
    Mix_Volume(channel - 1, static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME)));
    Mix_PlayChannel(channel - 1, chunk, loops);
}

int SdlAudio::findFreeChannel() {
    for (int ch = 1; ch <= kChannels; ++ch)
        if (!isPlaying(ch)) return ch;
    return 0;
}

void SdlAudio::stop(int channel) {
    if (open_ && validChannel(channel)) Mix_HaltChannel(channel - 1);
}

void SdlAudio::setVolume(int channel, double volume) {
    if (!validChannel(channel)) return;
    // Kept exact: fades read the volume back every frame and must not stall on rounding.
    volumes_[channel] = std::clamp(volume, 0.0, 1.0);
    if (open_)
        Mix_Volume(channel - 1, static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME)));
}

double SdlAudio::volume(int channel) const {
    return validChannel(channel) ? volumes_[channel] : 1.0;
}

bool SdlAudio::isPlaying(int channel) const {
    return open_ && validChannel(channel) && Mix_Playing(channel - 1) != 0;
}

}  // namespace tizzo
