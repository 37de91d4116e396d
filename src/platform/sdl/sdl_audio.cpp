#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "platform/sdl/mixer_library.h"

namespace tizzo {

SdlAudio::SdlAudio(Assets& assets) : assets_(assets) {
    std::fill(std::begin(volumes_), std::end(volumes_), 1.0);
}

void SdlAudio::open() {
    if (tried_) return;
    tried_ = true;
    mix_ = waitForMixer();
    if (!mix_) {
        std::cerr << "tizzo: no sound (" << mixerLoadError() << ")\n";
        return;
    }
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        mix_->init(MIX_INIT_MP3 | MIX_INIT_OGG);
        open_ = mix_->open_audio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    if (!open_) {
        std::cerr << "tizzo: no sound (" << SDL_GetError() << ")\n";
        return;
    }
    mix_->allocate_channels(kChannels);
    // Volumes set before the device opened.
    for (int ch = 1; ch <= kChannels; ++ch)
        mix_->volume(ch - 1, static_cast<int>(std::lround(volumes_[ch] * MIX_MAX_VOLUME)));
}

bool SdlAudio::audible() {
    open();
    return open_;
}

SdlAudio::~SdlAudio() {
    // A load under way ends before the process may exit (see finishLoadingCurl).
    finishLoadingMixer();
    if (open_) {
        mix_->halt_channel(-1);
        for (auto& snd : sounds_)
            if (snd.chunk) mix_->free_chunk(snd.chunk);
        mix_->close_audio();
    }
    if (subsystem_) {
        mix_->quit();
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
        // A sound is decoded whole into memory: a FIFO would hold the game and a huge file
        // would take gigabytes, so only a regular file of a sane size is read.
        std::error_code ec;
        const auto size = std::filesystem::file_size(s.file, ec);
        if (ec || !std::filesystem::is_regular_file(s.file, ec) || size > kMaxSoundBytes) {
            std::cerr << "tizzo: not played: " << s.file << " is not a sound file of at most "
                      << (kMaxSoundBytes >> 20) << " MiB\n";
            return nullptr;
        }
        s.chunk = mix_->load_wav(s.file.c_str());
        if (!s.chunk) std::cerr << "tizzo: cannot decode " << s.file << '\n';
    }
    return s.chunk;
}

void SdlAudio::play(int soundId, int channel, int loops) {
    if (soundId <= 0 || soundId > static_cast<int>(sounds_.size())) return;
    if (channel <= 0) channel = findFreeChannel();
    if (!validChannel(channel)) return;
    open();
    if (!open_) return;
    Mix_Chunk* chunk = decoded(sounds_[static_cast<std::size_t>(soundId - 1)]);
    if (!chunk) return;
    mix_->volume(channel - 1, static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME)));
    mix_->play_channel(channel - 1, chunk, loops);
}

int SdlAudio::findFreeChannel() {
    for (int ch = 1; ch <= kChannels; ++ch)
        if (!isPlaying(ch)) return ch;
    return 0;
}

void SdlAudio::stop(int channel) {
    if (open_ && validChannel(channel)) mix_->halt_channel(channel - 1);
}

void SdlAudio::setVolume(int channel, double volume) {
    if (!validChannel(channel)) return;
    // Kept exact: fades read the volume back every frame and must not stall on rounding.
    volumes_[channel] = std::clamp(volume, 0.0, 1.0);
    if (open_)
        mix_->volume(channel - 1,
                     static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME)));
}

double SdlAudio::volume(int channel) const {
    return validChannel(channel) ? volumes_[channel] : 1.0;
}

bool SdlAudio::isPlaying(int channel) const {
    // Before the device opens nothing plays.
    return open_ && validChannel(channel) && mix_->playing(channel - 1) != 0;
}

}  // namespace tizzo
