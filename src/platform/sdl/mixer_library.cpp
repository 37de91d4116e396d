/*
 * Opens SDL_mixer at run time and hands out its functions as a table of pointers, through one
 * loader shared by the whole process.
 */
#include "platform/sdl/mixer_library.h"

#include "platform/background_library.h"

namespace tizzo {

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

using Loaded = LoadedLibrary<MixApi>;

Loaded load() {
    return openAndBind<MixApi>(kLibrary, [](auto& bind, MixApi& a) {
        // The chain stops at the first name that fails to bind and leaves the later pointers
        // unbound, so the table counts as usable only when all eleven are found.
        return bind("Mix_Init", a.init) && bind("Mix_Quit", a.quit) &&
               bind("Mix_OpenAudio", a.open_audio) && bind("Mix_CloseAudio", a.close_audio) &&
               bind("Mix_AllocateChannels", a.allocate_channels) &&
               bind("Mix_LoadWAV", a.load_wav) && bind("Mix_FreeChunk", a.free_chunk) &&
               bind("Mix_PlayChannel", a.play_channel) && bind("Mix_Volume", a.volume) &&
               bind("Mix_HaltChannel", a.halt_channel) && bind("Mix_Playing", a.playing);
    });
}

BackgroundLoad<Loaded>& loader() {
    // Built on first use and then kept, so starting, waiting and finishing all act on the same
    // load.
    static BackgroundLoad<Loaded> l(load);
    return l;
}

}  // namespace

void startLoadingMixer() {
    loader().start();
}

const MixApi* waitForMixer() {
    const Loaded& r = loader().get();
    return r.ok ? &r.api : nullptr;
}

void finishLoadingMixer() {
    loader().finish();
}

std::string mixerLoadError() {
    return loader().get().error;
}

}  // namespace tizzo
