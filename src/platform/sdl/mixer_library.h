#pragma once

#include <SDL_mixer.h>

#include <string>

namespace tizzo {

// The part of SDL_mixer the desktop's audio uses. The library and the eighteen more it
// brings (fluidsynth, glib, jack, the codecs…) are opened at run time, when the device is
// opened after the first frame, so the start of the app never waits for them.
struct MixApi {
    int (*init)(int flags);
    void (*quit)();
    int (*open_audio)(int frequency, Uint16 format, int channels, int chunksize);
    void (*close_audio)();
    int (*allocate_channels)(int n);
    Mix_Chunk* (*load_wav)(const char* file);
    void (*free_chunk)(Mix_Chunk*);
    int (*play_channel)(int channel, Mix_Chunk* chunk, int loops);
    int (*volume)(int channel, int volume);
    int (*halt_channel)(int channel);
    int (*playing)(int channel);
};

// Starts opening the library (once per process; later calls do nothing).
void startLoadingMixer();
// The library, waiting for the load to end; null when it cannot be opened (the reason in
// `mixerLoadError`).
const MixApi* waitForMixer();
std::string mixerLoadError();
// Waits for a load under way to end, if one was started (see finishLoadingCurl).
void finishLoadingMixer();

}  // namespace tizzo
