/*
 * Maps slot names to loaded sounds and plays them on the channels of the audio backend. loadAudio
 * must run first, since playAudio ignores a slot that is not loaded. A request picks its channel
 * at once but starts through a loop timer, even with a delay of 0. fades_ keeps at most one fade
 * per channel, and a new fade or a stop on that channel cancels the one before.
 */
#include "shell/sound_bank.h"

#include <algorithm>
#include <memory>

#include "platform/tweenable.h"
#include "shell/canali_audio.h"
#include "shell/ctrans.h"

namespace tizzo {

namespace {

struct SlotFile {
    const char* slot;
    const char* path;
};

const SlotFile kSlots[] = {
    {"1", "audio/accensionePiastra.mp3"},
    {"2", "audio/back.mp3"},
    {"3", "audio/click.mp3"},
    {"4", "audio/Confirm.mp3"},
    {"5", "audio/ContattoGenerico.mp3"},
    {"6", "audio/Cotto1.mp3"},
    {"7", "audio/Cotto2.mp3"},
    {"8", "audio/Cotto3.mp3"},
    {"9", "audio/fry_appogg.mp3"},
    {"10", "audio/fryLoop.mp3"},
    {"11", "audio/Fu.mp3"},
    {"12", "audio/FuHigh.mp3"},
    {"13", "audio/MenuCarni.mp3"},
    {"14", "audio/piat1.mp3"},
    {"15", "audio/piat3.mp3"},
    {"16", "audio/piat4.mp3"},
    {"17", "audio/punti.mp3"},
    {"18", "audio/raggeraContorni.mp3"},
    {"19", "audio/Salse.mp3"},
    {"20", "audio/Spina.mp3"},
    {"21", "audio/alert_clink.mp3"},
    {"22_1", "audio/Continua.mp3"},
    {"22_2", "audio/Continua_2.mp3"},
    {"23_1", "audio/Muoviti.mp3"},
    {"23_2", "audio/Muoviti_2.mp3"},
    {"24_1", "audio/NonCiSiamo.mp3"},
    {"24_2", "audio/NonCiSiamo_2.mp3"},
    {"25_1", "audio/SeiUnFumaro.mp3"},
    {"25_2", "audio/SeiUnFumaro_2.mp3"},
    {"26_1", "audio/StannoAspettando.mp3"},
    {"26_2", "audio/StannoAspettando_2.mp3"},
    {"27_1", "audio/TroppoLento.mp3"},
    {"27_2", "audio/TroppoLento_2.mp3"},
    {"28_1", "audio/VaiVai.mp3"},
    {"28_2", "audio/VaiVai_2.mp3"},
    {"music", "audio/Ambience.mp3"},
};

}  // namespace

SoundBank::SoundBank(EventLoop& loop, Audio& audio, Ctrans& ctrans)
    : loop_(loop), audio_(audio), ctrans_(ctrans) {}

void SoundBank::loadAudio() {
    for (const auto& s : kSlots) {
        int id = audio_.load(s.path);
        // A sound that cannot be loaded leaves its slot silent.
        if (id > 0) slots_[s.slot] = id;
    }
}

// Searches the fixed table, not slots_, so it also names a slot whose sound failed to load.
std::string SoundBank::slotOfPath(const std::string& path) const {
    for (const auto& s : kSlots)
        if (path == s.path) return s.slot;
    return "";
}

int SoundBank::canaleLibero() const {
    for (int ch = 1; ch <= Audio::kChannels; ++ch) {
        bool reserved = std::find(std::begin(kCanaliRiservati), std::end(kCanaliRiservati), ch) !=
                        std::end(kCanaliRiservati);
        if (!reserved && !audio_.isPlaying(ch)) return ch;
    }
    return 0;
}

void SoundBank::playAudio(const std::string& slot, double delay, int channel, int loops,
                          Scope* owner) {
    if (!hasSlot(slot)) return;
    // The channel is chosen now, not when the sound starts: sounds asked for together
    // share the channel that was free at the call.
    if (channel <= 0) channel = canaleLibero();
    auto timer = loop_.after(std::max(0.0, delay), alive_.guarded([this, slot, channel, loops] {
        playAudioReal(slot, channel, loops);
    }));
    // An owner's scope holds the timer, so clearing it drops a start still pending; a sound
    // already playing is not stopped by it.
    if (owner)
        owner->add(timer.release());
    else
        timer.detach();
}

void SoundBank::playAudioReal(const std::string& slot, int channel, int loops) {
    auto it = slots_.find(slot);
    if (it == slots_.end()) return;
    // With no channel (none was free at the call) the backend takes one free now, if any.
    if (channel < 0 || channel > Audio::kChannels) channel = 0;
    audio_.play(it->second, channel, loops < -1 ? -1 : loops);
}

void SoundBank::stopAudio(int channel) {
    // A fade left running would go on setting the volume of whatever plays on the channel next.
    cancelFade(channel);
    audio_.stop(channel);
}

void SoundBank::setVolume(int channel, double volume) {
    audio_.setVolume(channel, std::clamp(volume, 0.0, 1.0));
}

void SoundBank::cancelFade(int channel) {
    auto it = fades_.find(channel);
    if (it == fades_.end()) return;
    // Copied before the erase, which destroys the map's own reference.
    auto tween = it->second;
    fades_.erase(it);
    if (!tween->completed) ctrans_.cancel(tween);
}

void SoundBank::fade(int channel, double volume, double ms) {
    cancelFade(channel);
    volume = std::clamp(volume, 0.0, 1.0);
    // Also true for NaN, so the division by ms below only sees a positive value.
    if (!(ms > 0)) {
        audio_.setVolume(channel, volume);
        return;
    }
    // Read after the cancel, so a fade that replaces another starts from the level reached.
    const double start = audio_.volume(channel);
    TweenParams p;
    p.time = ms;
    Audio* audio = &audio_;
    p.transitionObject = [audio, channel, start, volume, ms](Tween& t) {
        // From 0.8 to 0.2 over 1000 ms, at 250 ms: 0.8 - 0.6 * 0.25 = 0.65. With no pg the factor
        // is 1, which gives the final volume.
        audio->setVolume(channel, start + (volume - start) * (t.pg.value_or(ms) / ms));
    };
    p.onComplete = alive_.guarded([this, channel](Tween& t) {
        auto it = fades_.find(channel);
        // Only this tween's own entry goes: a newer fade on the channel must stay in the map to be
        // cancellable.
        if (it != fades_.end() && it->second.get() == &t) fades_.erase(it);
    });
    // The PropertyObject is given nothing to animate: the change happens in transitionObject.
    fades_[channel] = ctrans_.to(std::make_shared<PropertyObject>(), std::move(p));
}

}  // namespace tizzo
