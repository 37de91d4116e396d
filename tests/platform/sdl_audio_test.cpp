#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

// Half a second of a quiet 16-bit mono tone.
void writeWav(const std::filesystem::path& file) {
    const std::uint32_t rate = 22050, samples = rate / 2, bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 40));
}

struct AudioWorld {
    TempDir dir;
    Assets assets{dir.path()};
    explicit AudioWorld(const char* driver) {
        setenv("SDL_AUDIODRIVER", driver, 1);
        std::filesystem::create_directories(dir.path() / "audio");
        writeWav(dir.path() / "audio/click.wav");
    }
    ~AudioWorld() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudio, PlaysStopsAndFindsChannelsOnADevice) {
    AudioWorld w("dummy");
    SdlAudio audio(w.assets);
    ASSERT_TRUE(audio.audible());
    EXPECT_EQ(audio.load("audio/nowhere.mp3"), 0);
    EXPECT_TRUE(w.assets.missing().count("audio/nowhere.mp3"));
    int click = audio.load("audio/click.wav");
    ASSERT_GT(click, 0);
    audio.play(click, 3, -1);
    EXPECT_TRUE(audio.isPlaying(3));
    EXPECT_EQ(audio.findFreeChannel(), 1);
    audio.play(click, 0, 0);  // no channel given: the first free one
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_EQ(audio.findFreeChannel(), 2);
    audio.stop(3);
    EXPECT_FALSE(audio.isPlaying(3));
    // Out-of-range channels and ids are ignored.
    audio.play(click, Audio::kChannels + 1, 0);
    audio.play(99, 5, 0);
    EXPECT_FALSE(audio.isPlaying(5));
    audio.setVolume(4, 0.337);
    EXPECT_DOUBLE_EQ(audio.volume(4), 0.337);
    audio.setVolume(4, 7);
    EXPECT_DOUBLE_EQ(audio.volume(4), 1.0);
    EXPECT_DOUBLE_EQ(audio.volume(0), 1.0);
}

// A file that is there but no sound: it gets an id at load (nothing is decoded then) and
// stays silent when played, leaving its channel free.
TEST(SdlAudio, UndecodableSoundStaysSilent) {
    AudioWorld w("dummy");
    {
        std::ofstream bad(w.dir.path() / "audio/bad.mp3", std::ios::binary);
        bad << "not a sound at all";
    }
    SdlAudio audio(w.assets);
    ASSERT_TRUE(audio.audible());
    int bad = audio.load("audio/bad.mp3");
    ASSERT_GT(bad, 0);
    for (int i = 0; i < 2; ++i) {
        audio.play(bad, 4, 0);
        EXPECT_FALSE(audio.isPlaying(4));
    }
    int click = audio.load("audio/click.wav");
    audio.play(click, 4, 0);
    EXPECT_TRUE(audio.isPlaying(4)) << "other sounds play on";
}

// A sound file that is no regular file, or is larger than any sound the game has, is never
// read: a FIFO would hold the game, a huge file would be decoded whole into memory.
TEST(SdlAudio, OnlyRegularFilesOfASaneSizeArePlayed) {
    AudioWorld w("dummy");
    ASSERT_EQ(::mkfifo((w.dir.path() / "audio/fifo.mp3").c_str(), 0600), 0);
    std::filesystem::copy_file(w.dir.path() / "audio/click.wav", w.dir.path() / "audio/big.wav");
    std::filesystem::resize_file(w.dir.path() / "audio/big.wav", SdlAudio::kMaxSoundBytes + 1);
    SdlAudio audio(w.assets);
    ASSERT_TRUE(audio.audible());
    for (const char* f : {"audio/fifo.mp3", "audio/big.wav"}) {
        audio.play(audio.load(f), 4, 0);
        EXPECT_FALSE(audio.isPlaying(4)) << f;
    }
    audio.play(audio.load("audio/click.wav"), 4, 0);
    EXPECT_TRUE(audio.isPlaying(4)) << "other sounds play on";
}

TEST(SdlAudio, WithoutADeviceGoesOnSilently) {
    AudioWorld w("no-such-driver");
    SdlAudio audio(w.assets);
    EXPECT_FALSE(audio.audible());
    int click = audio.load("audio/click.wav");
    EXPECT_GT(click, 0);
    EXPECT_EQ(audio.load("audio/nowhere.mp3"), 0);
    audio.play(click, 2, -1);
    EXPECT_FALSE(audio.isPlaying(2));
    EXPECT_EQ(audio.findFreeChannel(), 1);
    audio.setVolume(2, 0.5);
    EXPECT_DOUBLE_EQ(audio.volume(2), 0.5);
}

TEST(SdlAudio, DecodesTheSoundsOfThePack) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Assets pack(TIZZO_ASSET_DIR);
    {
        SdlAudio audio(pack);
        ASSERT_TRUE(audio.audible());
        int channel = 1;
        for (const char* path : {"audio/click.mp3", "audio/Ambience.mp3", "audio/VaiVai_2.mp3"}) {
            int id = audio.load(path);
            EXPECT_GT(id, 0) << path;
            audio.play(id, channel, 0);  // decoded here, at its first play
            EXPECT_TRUE(audio.isPlaying(channel++)) << path;
        }
    }
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace tizzo
