/*
 * Drives a SoundBank on a simulated clock and reads from a recording audio device which file
 * started, when, on which channel and with how many loops. Requests are made inside loop events,
 * since a start waits until the current event is over; advancing the loop then brings on delayed
 * sounds, fade steps and the ends that free channels. The later tests build MP3 bytes by hand and
 * measure them, because that length decides how long a headless channel stays busy. The last test
 * joins both halves, with files on disk behind the headless platform.
 */
#include "shell/sound_bank.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/headless_platform.h"
#include "platform/headless/mp3_duration.h"
#include "platform/headless/recorders.h"
#include "shell/ctrans.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using Played = RecordingAudio::Played;

// The leading colons matter: inside tizzo, a plain testing:: finds tizzo::testing from the support
// headers, not the gtest namespace.
struct SoundBankTest : ::testing::Test {
    // Declared first because audio, ct and bank are built from it; members are destroyed in
    // reverse order, so the loop outlives them.
    EventLoop loop;
    // Every sound lasts 200 ms, the music 5 s.
    RecordingAudio audio{loop, [](const std::string& path) {
                             return path == "audio/Ambience.mp3" ? 5000.0 : 200.0;
                         }};
    Ctrans ct{loop};
    SoundBank bank{loop, audio, ct};

    void SetUp() override { bank.loadAudio(); }
    void event(const std::function<void()>& fn) { loop.runEvent(fn); }
};

TEST_F(SoundBankTest, PlayAudioStartsRightAfterTheCurrentEventOnce) {
    loop.advanceTo(100);
    event([&] {
        bank.playAudio(3);
        EXPECT_TRUE(audio.played().empty()) << "not within the event that asked for it";
    });
    // No advanceTo is needed: runEvent itself starts a sound with no delay before it returns, so
    // the recorded time is still 100.
    ASSERT_EQ(audio.played().size(), 1u);
    const Played& p = audio.played()[0];
    EXPECT_EQ(p.time, 100);
    EXPECT_EQ(p.path, "audio/click.mp3");
    EXPECT_EQ(p.channel, 1);
    EXPECT_EQ(p.loops, 0);
    loop.advanceTo(3000);
    EXPECT_EQ(audio.played().size(), 1u) << "played once";
}

TEST_F(SoundBankTest, DelayChannelAndLoopsArePassedOn) {
    // The arguments are slot, delay, channel and loops. At 200 ms a round, 1000 loops last about
    // 200 s, so the channel is still busy at 60 s and only stopAudio frees it.
    event([&] { bank.playAudio(10, 500, 3, 1000); });
    loop.advanceTo(499);
    EXPECT_TRUE(audio.played().empty());
    loop.advanceTo(500);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].path, "audio/fryLoop.mp3");
    EXPECT_EQ(audio.played()[0].channel, 3);
    EXPECT_EQ(audio.played()[0].loops, 1000);
    loop.advanceTo(60000);
    EXPECT_TRUE(audio.isPlaying(3));
    event([&] { bank.stopAudio(3); });
    EXPECT_FALSE(audio.isPlaying(3));
}

// The channel is picked when playAudio is called, not when the delay runs out. None of the three
// has started at that point, so each call finds channel 1 free.
TEST_F(SoundBankTest, SoundsAskedTogetherShareTheChannelFreeAtTheCall) {
    event([&] {
        bank.playAudio(11);
        bank.playAudio(12, 300);
        bank.playAudio(17, 600);
    });
    loop.advanceTo(1000);
    ASSERT_EQ(audio.played().size(), 3u);
    for (const auto& p : audio.played()) EXPECT_EQ(p.channel, 1) << p.path;
    EXPECT_EQ(audio.played()[1].time, 300);
    EXPECT_EQ(audio.played()[2].time, 600);
}

TEST_F(SoundBankTest, FreeChannelSkipsBusyAndFixedUseChannels) {
    event([&] { bank.playAudio("music", 0, 1, -1); });  // channel 1 busy for good
    event([&] {
        bank.playAudio(11, 100);
        bank.playAudio(4, 100);
    });
    loop.advanceTo(200);
    // takeNew hands over the plays recorded since its last call, so news[0] is the music. The two
    // delayed sounds share channel 10 because neither was playing yet when the other was asked
    // for.
    auto news = audio.takeNew();
    ASSERT_EQ(news.size(), 3u);
    // 2 to 9 are the drink tap, the frying noise, the chimes and the music.
    EXPECT_EQ(news[1].channel, 10);
    EXPECT_EQ(news[2].channel, 10);

    // Channels 10 to 14 busy: the next free one skips the voice channels 15 and 16.
    for (int ch = 10; ch <= 14; ++ch) event([&] { bank.playAudio(10, 0, ch, -1); });
    EXPECT_EQ(bank.canaleLibero(), 17);
    // A channel frees itself when its sound ends.
    event([&] { bank.playAudio(11, 0, 17); });
    EXPECT_EQ(bank.canaleLibero(), 18);
    // The sound on 17 lasts 200 ms, and the channel counts as free at exactly its end time, not
    // one step later.
    loop.advanceTo(loop.now() + 200);
    EXPECT_EQ(bank.canaleLibero(), 17);
}

TEST_F(SoundBankTest, VoiceLinesNeedTheirVariant) {
    EXPECT_FALSE(bank.hasSlot("25"));
    EXPECT_TRUE(bank.hasSlot("25_1"));
    EXPECT_TRUE(bank.hasSlot("25_2"));
    EXPECT_FALSE(bank.hasSlot("25_3"));
    EXPECT_FALSE(bank.hasSlot("21_1"));
    EXPECT_FALSE(bank.hasSlot("29"));
    // The text, number and direct forms of the call must all ignore a slot that doesn't exist; the
    // 100 ms wait afterwards would expose a late start.
    event([&] {
        bank.playAudio("25");
        bank.playAudio(25);
        bank.playAudioReal("25", 15);
    });
    loop.advanceTo(100);
    EXPECT_TRUE(audio.played().empty()) << "the bare number names no sound";
    event([&] { bank.playAudio("25_2", 0, 16); });
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].path, "audio/SeiUnFumaro_2.mp3");
}

TEST_F(SoundBankTest, EverySlotHasItsFile) {
    struct Case {
        const char* slot;
        const char* path;
    } cases[] = {
        {"1", "audio/accensionePiastra.mp3"}, {"3", "audio/click.mp3"},
        {"12", "audio/FuHigh.mp3"},           {"21", "audio/alert_clink.mp3"},
        {"22_1", "audio/Continua.mp3"},       {"22_2", "audio/Continua_2.mp3"},
        {"24_1", "audio/NonCiSiamo.mp3"},     {"28_2", "audio/VaiVai_2.mp3"},
        {"music", "audio/Ambience.mp3"},
    };
    // Checks the table in both directions, path to slot and slot to path. The clock stands still
    // here, so channel 1 is still busy from the previous round, and a play that names its channel
    // is recorded all the same.
    for (const auto& c : cases) {
        EXPECT_EQ(bank.slotOfPath(c.path), c.slot);
        audio.takeNew();
        event([&] { bank.playAudioReal(c.slot, 1); });
        auto news = audio.takeNew();
        ASSERT_EQ(news.size(), 1u) << c.slot;
        EXPECT_EQ(news[0].path, c.path);
    }
    for (int n = 1; n <= 21; ++n) EXPECT_TRUE(bank.hasSlot(std::to_string(n))) << n;
    for (int n = 22; n <= 28; ++n) {
        EXPECT_FALSE(bank.hasSlot(std::to_string(n))) << n;
        EXPECT_TRUE(bank.hasSlot(std::to_string(n) + "_1")) << n;
        EXPECT_TRUE(bank.hasSlot(std::to_string(n) + "_2")) << n;
    }
    // An unknown path gives an empty slot name.
    EXPECT_EQ(bank.slotOfPath("audio/nothing.mp3"), "");
}

TEST_F(SoundBankTest, OwnerTeardownDropsPendingSounds) {
    Scope page;
    event([&] {
        bank.playAudio(21, 1000, 0, 0, &page);
        bank.playAudio(21, 2000, 0, 0, &page);
        bank.playAudio(4, 2000);  // no owner: plays regardless
    });
    // By 1500 only the sound due at 1000 has played. Clearing the scope then cancels the one due
    // at 2000, while the ownerless sound due at the same moment still plays.
    loop.advanceTo(1500);
    EXPECT_EQ(audio.takeNew().size(), 1u);
    page.clear();
    loop.advanceTo(3000);
    auto news = audio.takeNew();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].path, "audio/Confirm.mp3");
}

TEST_F(SoundBankTest, PendingSoundOfABankThatIsGoneIsDropped) {
    auto other = std::make_unique<SoundBank>(loop, audio, ct);
    other->loadAudio();
    event([&] { other->playAudio(3, 100); });
    // The bank goes while its sound is still 100 ms away; the loop and the audio live on, so the
    // pending timer must not reach the destroyed bank.
    other.reset();
    loop.advanceTo(500);
    EXPECT_TRUE(audio.played().empty());
}

TEST_F(SoundBankTest, FadeReachesItsVolume) {
    event([&] {
        bank.setVolume(9, 0);
        bank.playAudio("music", 0, 9, -1);
        bank.fade(9, 1, 1000);
    });
    // Halfway through a fade from 0 to 1 the volume is near 0.5; the tolerance leaves room for
    // where the last step fell.
    loop.advanceTo(500);
    EXPECT_NEAR(audio.volume(9), 0.5, 0.02);
    loop.advanceTo(1100);
    EXPECT_DOUBLE_EQ(audio.volume(9), 1);
    // A finished fade must leave no entry behind in the transition table.
    EXPECT_TRUE(ct.transtable().empty());

    event([&] { bank.fade(9, 0, 1000); });
    loop.advanceTo(2200);
    EXPECT_DOUBLE_EQ(audio.volume(9), 0);
    EXPECT_TRUE(audio.isPlaying(9)) << "a fade only changes the volume";

    event([&] { bank.fade(9, 0.25, 0); });
    EXPECT_DOUBLE_EQ(audio.volume(9), 0.25) << "no time: at once";
}

TEST_F(SoundBankTest, NewFadeOrStopReplacesARunningFade) {
    event([&] { bank.fade(9, 0, 1000); });
    // The first fade would reach 0 at 1000 and the second reaches 1 at 400. Looking at 1500 is
    // late enough to catch the first one still writing.
    loop.advanceTo(300);
    event([&] { bank.fade(9, 1, 100); });
    loop.advanceTo(1500);
    EXPECT_DOUBLE_EQ(audio.volume(9), 1) << "the first fade no longer writes";

    event([&] { bank.fade(9, 0, 1000); });
    loop.advanceTo(1800);
    const double stoppedAt = audio.volume(9);
    event([&] { bank.stopAudio(9); });
    loop.advanceTo(3000);
    EXPECT_DOUBLE_EQ(audio.volume(9), stoppedAt);
    // Shows that the stop came in mid-fade, 300 ms into 1000. Had the volume already been down at
    // 0, the equality above would prove nothing.
    EXPECT_GT(stoppedAt, 0.5);
}

// ---- how long a sound keeps its channel: the length of its MP3 ----

// One MPEG frame: the header bytes after the sync byte, zero-filled to its length.
std::string frame(unsigned char b1, unsigned char b2, unsigned char b3, std::size_t length) {
    // length must be at least 4, as the header is written in place. The zero filling keeps further
    // sync bytes out of the frame body.
    std::string f(length, '\0');
    f[0] = static_cast<char>(0xFF);
    f[1] = static_cast<char>(b1);
    f[2] = static_cast<char>(b2);
    f[3] = static_cast<char>(b3);
    return f;
}

// MPEG 1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417 bytes, 1152 samples a frame.
std::string mpeg1Frames(int n) {
    std::string s;
    // The length is 144 * 128000 / 44100 = 417.96 with the fraction dropped; a padded frame
    // carries one byte more, hence the 418 used below.
    for (int i = 0; i < n; ++i) s += frame(0xFB, 0x90, 0x00, 417);
    return s;
}

// The Info frame that LAME writes first, with an encoder delay and padding.
std::string infoFrame(int delay, int padding) {
    std::string f = frame(0xFB, 0x90, 0x00, 417);
    // The tag follows the 4 header bytes and 32 bytes of side information. The frame count at 44
    // to 47 stays zero, so the expected length can only come from counting the real frames.
    f.replace(36, 4, "Info");
    f[43] = 1;  // flags: frame count only
    f.replace(48, 9, "LAME3.100");
    // Two 12-bit values packed into three bytes, so each must be below 4096. Delay 576 (0x240) and
    // padding 1000 (0x3E8) give 0x24, 0x03, 0xE8.
    f[48 + 21] = static_cast<char>(delay >> 4);
    f[48 + 22] = static_cast<char>(((delay & 0xF) << 4) | (padding >> 8));
    f[48 + 23] = static_cast<char>(padding & 0xFF);
    return f;
}

std::string id3v2(std::size_t body) {
    std::string t = "ID3\x03";
    t += std::string(2, '\0');
    // The size is stored with 7 bits to a byte and leaves out the 10-byte tag header: a body of
    // 300 becomes 0, 0, 2, 44.
    t += static_cast<char>((body >> 21) & 0x7F);
    t += static_cast<char>((body >> 14) & 0x7F);
    t += static_cast<char>((body >> 7) & 0x7F);
    t += static_cast<char>(body & 0x7F);
    std::string content(body, 'x');
    // Needs a body of at least 14 bytes to keep its declared size. A reader that searched for sync
    // bytes instead of skipping the tag would stumble on this run. The explicit length 4 keeps the
    // final zero byte in the string.
    content.replace(10, 4, std::string("\xFF\xFB\x90\x00", 4));  // a frame-like run in the tag
    return t + content;
}

constexpr double kFrameMs = 1152 * 1000.0 / 44100;

TEST(Mp3Duration, CountsFramesAndSkipsTagsAndInfo) {
    struct Case {
        const char* what;
        std::string data;
        double ms;
    } cases[] = {
        {"plain frames", mpeg1Frames(20), 20 * kFrameMs},
        {"one frame", mpeg1Frames(1), kFrameMs},
        {"ID3v2 before, ID3v1 after", id3v2(300) + mpeg1Frames(10) + "TAG" + std::string(125, ' '),
         10 * kFrameMs},
        {"padded frames", frame(0xFB, 0x92, 0x00, 418) + frame(0xFB, 0x92, 0x00, 418),
         2 * kFrameMs},
        {"LAME Info frame", infoFrame(576, 1000) + mpeg1Frames(20),
         (20 * 1152 - 576 - 1000) * 1000.0 / 44100},
        {"stray sync bytes first", std::string("\xFF\xFB\x01\xFF\xE0", 5) + mpeg1Frames(3),
         3 * kFrameMs},
        {"truncated last frame", mpeg1Frames(4) + mpeg1Frames(1).substr(0, 200), 4 * kFrameMs},
        // MPEG 2 layer III, 64 kbit/s, 22.05 kHz: 208 bytes, 576 samples.
        {"MPEG 2", frame(0xF3, 0x80, 0x00, 208) + frame(0xF3, 0x80, 0x00, 208),
         2 * 576 * 1000.0 / 22050},
    };
    // In the Info case the Info frame itself adds no time, and delay and padding come off the
    // rest: 23040 - 1576 = 21464 samples, about 486.7 ms. A last frame cut to 200 of its 417 bytes
    // isn't counted.
    for (const auto& c : cases) {
        auto ms = mp3DurationMs(c.data);
        ASSERT_TRUE(ms.has_value()) << c.what;
        EXPECT_NEAR(*ms, c.ms, 1e-6) << c.what;
    }
}

TEST(Mp3Duration, NoFramesNoLength) {
    // Sync bytes alone don't make a frame, nor does the frame-like run inside a tag with nothing
    // after it. The result is then empty rather than a length of zero.
    const std::string cases[] = {
        "",
        "not a sound at all",
        std::string(1000, '\xFF'),
        id3v2(50),
        frame(0xFB, 0xF0, 0x00, 417) + frame(0xFB, 0xF0, 0x00, 417),  // bit-rate index 15
    };
    for (const auto& c : cases) EXPECT_FALSE(mp3DurationMs(c).has_value()) << c.size();
    EXPECT_FALSE(mp3FileDurationMs("/nonexistent/sound.mp3").has_value());
}

TEST(Mp3Duration, HeadlessChannelsFreeThemselvesAfterTheRealLength) {
    // The folders are declared before the platform, so they are removed only after it has been
    // destroyed.
    testing::TempDir assets, docs, temp;
    // An ofstream creates no folders, so without this the files below would silently not be
    // written.
    std::filesystem::create_directories(assets.path() / "audio");
    std::ofstream(assets.path() / "audio/click.mp3", std::ios::binary) << mpeg1Frames(20);
    std::ofstream(assets.path() / "audio/Fu.mp3", std::ios::binary) << "garbage";
    HeadlessOptions o;
    o.assets = assets.path();
    o.documents = docs.path();
    o.temporary = temp.path();
    HeadlessPlatform hp(o);
    Ctrans ct(hp.loop);
    SoundBank bank(hp.loop, hp.audio, ct);
    bank.loadAudio();

    hp.loop.runEvent([&] {
        bank.playAudio(3);          // 20 frames: 522.4 ms
        bank.playAudio(11, 0, 10);  // unreadable: 1000 ms
        bank.playAudio(9, 0, 11);   // missing: 1000 ms
    });
    // 20 frames last 522.45 ms, so the channel is busy at 522 and free at 523.
    hp.loop.advanceTo(522);
    EXPECT_TRUE(hp.audio.isPlaying(1));
    hp.loop.advanceTo(523);
    EXPECT_FALSE(hp.audio.isPlaying(1));
    EXPECT_TRUE(hp.audio.isPlaying(10));
    EXPECT_TRUE(hp.audio.isPlaying(11));
    hp.loop.advanceTo(1000);
    EXPECT_FALSE(hp.audio.isPlaying(10));
    EXPECT_FALSE(hp.audio.isPlaying(11));
    // A missing file still holds its channel for the fallback second, but its path is also noted
    // among the missing assets.
    EXPECT_TRUE(hp.assets.missing().count("audio/fry_appogg.mp3"));
}

}  // namespace
}  // namespace tizzo
