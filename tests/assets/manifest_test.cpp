// Checks the generated asset pack against the manifest: every path is there, every
// picture is a PNG of a size that fits its role, every sound is an MP3 of a fitting length.
#include "manifest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#ifndef TIZZO_ASSET_DIR
#error "TIZZO_ASSET_DIR must name the generated asset folder"
#endif

namespace {

namespace fs = std::filesystem;
using tizzo::assets::assetManifest;

// A file that cannot be opened gives an empty vector, the same as a file of no bytes, so callers
// test for emptiness or let the parsers below refuse it. Binary mode and the stream buffer
// iterators keep every byte, whitespace included.
std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Manifest paths are relative to the asset folder and already start with "image/" or "audio/".
fs::path assetPath(const std::string& rel) {
    return fs::path(TIZZO_ASSET_DIR) / rel;
}

struct PngSize {
    std::uint32_t width, height;
};

// Reads the size from the header alone: pixels are not decoded and checksums are not compared. The
// 33 bytes asked for are the 8 of the signature plus the whole IHDR chunk: 4 of length, 4 of type,
// 13 of data and 4 of checksum.
std::optional<PngSize> pngSize(const std::vector<unsigned char>& d) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (d.size() < 33 || !std::equal(sig, sig + 8, d.begin())) return std::nullopt;
    // The chunk type follows the 4-byte length, hence offset 12. PNG requires IHDR to be the first
    // chunk.
    if (std::string(d.begin() + 12, d.begin() + 16) != "IHDR") return std::nullopt;
    // PNG numbers are big-endian: the bytes 00 00 05 24 give 5 * 256 + 36 = 1316. Each byte is
    // widened to 32 unsigned bits before the shift, since a plain int could be shifted into its
    // sign bit.
    const auto be32 = [&](std::size_t o) {
        return (std::uint32_t(d[o]) << 24) | (std::uint32_t(d[o + 1]) << 16) |
               (std::uint32_t(d[o + 2]) << 8) | std::uint32_t(d[o + 3]);
    };
    return PngSize{be32(16), be32(20)};
}

// Empty both for a missing file and for one that is not a PNG, so callers assert on the result
// before reading a dimension.
std::optional<PngSize> pictureSize(const std::string& rel) {
    return pngSize(readFile(assetPath(rel)));
}

// Walks the MPEG audio frames after an optional ID3v2 tag; returns the playing time in
// seconds, or nothing when the data does not start with a valid frame.
std::optional<double> mp3Seconds(const std::vector<unsigned char>& d) {
    std::size_t pos = 0;
    if (d.size() >= 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3') {
        // The tag size is stored as four groups of 7 bits and leaves out the 10-byte tag header.
        // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the first frame is looked for at 267.
        pos = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    }
    // Kilobits per second by bitrate index for MPEG-1 Layer III. The zeros at both ends are never
    // used, because the walk stops at indexes 0 and 15.
    static const int kbpsV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                   112, 128, 160, 192, 224, 256, 320, 0};
    // The same for MPEG-2 and MPEG-2.5, which share one table.
    static const int kbpsV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
    // MPEG-1 sample rates; the later versions use a half or a quarter of them.
    static const int rates[3] = {44100, 48000, 32000};
    double seconds = 0;
    int frames = 0;
    while (pos + 4 <= d.size()) {
        // A frame starts with eleven set bits. Anything else ends the walk without an error, so a
        // tag after the last frame does no harm, but stray bytes between frames also cut the
        // measured time short.
        if (d[pos] != 0xff || (d[pos + 1] & 0xe0) != 0xe0) break;
        const int version = (d[pos + 1] >> 3) & 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
        const int layer = (d[pos + 1] >> 1) & 3;    // 1: Layer III
        const int bitrateIndex = d[pos + 2] >> 4, rateIndex = (d[pos + 2] >> 2) & 3;
        // These checks guard the lookups below: rate index 3 would read past `rates`, and a
        // bitrate of 0 could give a frame length of 0, on which the loop would never move forward.
        if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
            break;
        const bool v1 = version == 3;
        // For rate index 0 this gives 44100, 22050 or 11025.
        const int rate = rates[rateIndex] / (v1 ? 1 : version == 2 ? 2 : 4);
        const int kbps = (v1 ? kbpsV1 : kbpsV2)[bitrateIndex];
        const int padding = (d[pos + 2] >> 1) & 1;
        // Bytes in the frame, header included. A frame holds 1152 samples in MPEG-1 and 576
        // otherwise, and samples / 8 * 1000 gives the two factors. At 128 kbps and 44100 Hz,
        // 144000 * 128 / 44100 truncates to 417, or 418 with the padding byte.
        const std::size_t length = (v1 ? 144000 : 72000) * kbps / rate + padding;
        pos += length;
        // A frame's time depends on its sample count and rate, not on its bitrate, so files of
        // variable bitrate add up correctly. A last frame that is cut off still counts in full.
        seconds += (v1 ? 1152.0 : 576.0) / rate;
        ++frames;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

// The size test must come first: with a longer suffix the unsigned subtraction would wrap around
// and compare would throw.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(AssetManifest, PathsAreUniqueAndTyped) {
    std::set<std::string> seen;
    for (const std::string& p : assetManifest()) {
        // insert reports false in `second` when the path is already in the set.
        EXPECT_TRUE(seen.insert(p).second) << "listed twice: " << p;
        // rfind with position 0 can match only at the start, so it works as a prefix test. Folder
        // and extension must agree: an .mp3 under image/ fails both conditions.
        const bool picture = p.rfind("image/", 0) == 0 && endsWith(p, ".png");
        const bool sound = p.rfind("audio/", 0) == 0 && endsWith(p, ".mp3");
        EXPECT_TRUE(picture || sound) << "neither image/*.png nor audio/*.mp3: " << p;
    }
}

TEST(AssetManifest, NamesWhatTheGameLoads) {
    // begin() and end() come from two calls, which is valid only while assetManifest() returns a
    // reference to one container.
    const std::set<std::string> all(assetManifest().begin(), assetManifest().end());
    // A sample of the names, not the whole list. Numbered ones such as fumo0040 or
    // gioco_versa1_0060 stand for their sequences.
    const char* expected[] = {
        "image/gioco/gioco_sfondo.png",
        "image/stacco.png",
        "image/numeri/tipo3/numero_0012.png",
        "image/numeri/tipo1/numero_0016.png",
        "image/gioco/cibi_cotti/gioco_cibo0021.png",
        "image/gioco/cibi_crudi/gioco_cibo0018.png",
        "image/gioco/fumo/fumo0040.png",
        "image/gioco/explo/gioco_bonus_stella0012.png",
        "image/gioco/ordine/gioco_elementi_ordine0032.png",
        "image/gioco/versa1/gioco_versa1_0001.png",
        "image/gioco/versa1/gioco_versa1_0060.png",
        "image/gioco/versa2/gioco_versa2_0060.png",
        "image/finale/finale_omino0003_2.png",
        "audio/fryLoop.mp3",
        "audio/VaiVai_2.mp3",
        "audio/Ambience.mp3",
    };
    for (const char* p : expected) EXPECT_TRUE(all.count(p)) << "missing from the manifest: " << p;
    // Digit code 0010 has no character, and the bare voice slot number names no file.
    EXPECT_FALSE(all.count("image/numeri/tipo2/numero_0010.png"));
    EXPECT_FALSE(all.count("audio/VaiVai_1.mp3"));
}

// Failures are recorded without ending the test, so one run reports all the bad files.
TEST(AssetPack, EveryPathIsAValidFile) {
    for (const std::string& p : assetManifest()) {
        const auto data = readFile(assetPath(p));
        // The continue keeps a missing file from being reported a second time as a bad PNG or MP3.
        if (data.empty()) {
            ADD_FAILURE() << "missing or empty: " << assetPath(p);
            continue;
        }
        // Whatever is not a .png is taken for a sound; PathsAreUniqueAndTyped is the test that
        // rules out other kinds.
        if (endsWith(p, ".png")) {
            const auto size = pngSize(data);
            EXPECT_TRUE(size && size->width > 0 && size->height > 0) << "not a PNG: " << p;
        } else {
            // One valid frame is enough here; SoundsLastAsLongAsTheirUse checks playing times.
            EXPECT_TRUE(mp3Seconds(data)) << "not an MP3: " << p;
        }
    }
}

// 1316 by 640 is the content area that StatoGlobale describes by default: rightX is 1316, and
// middleX and middleY are 658 and 320.
TEST(AssetPack, ScreenPicturesCoverTheContentArea) {
    for (const char* p :
         {"image/gioco/gioco_sfondo.png", "image/stacco.png",
          "image/gioco/gioco_pop_oscura_help.png", "image/finale/finale_sfondi0001.png",
          "image/finale/finale_sfondi0002.png", "image/gioco/gioco_help_sfondo.png"}) {
        const auto size = pictureSize(p);
        ASSERT_TRUE(size) << p;
        EXPECT_EQ(size->width, 1316u) << p;
        EXPECT_EQ(size->height, 640u) << p;
    }
    // The wipe flame, scaled 4.5 times, must be wider than the screen.
    const auto flame = pictureSize("image/stacco_fiamma1.png");
    ASSERT_TRUE(flame);
    // 1316 / 4.5 is about 292.4, so the picture must be at least 293 pixels wide.
    EXPECT_GE(flame->width * 4.5, 1316.0);
}

// Both limits are inclusive and apply to the picture's own pixels, before any scaling on the page.
TEST(AssetPack, ButtonsAreFingerSized) {
    for (const char* p :
         {"image/altre/altre_tasti_esci0001.png", "image/altre/altre_tasti_esci0002.png",
          "image/gioco/gioco_tasticorti0001.png", "image/gioco/gioco_tasticorti0002.png",
          "image/gioco/gioco_tastilunghi0002.png", "image/gioco/gioco_pop_tasti0001.png",
          "image/gioco/gioco_pop_tasti0002.png", "image/gioco/gioco_pop_rivedi.png",
          "image/gioco/gioco_help_avanti.png", "image/gioco/gioco_spina0001.png",
          "image/gioco/gioco_scelta3_bolla0001.png", "image/navigazione/navigazione_tasti0005.png",
          "image/home/home_login.png", "image/sfide/sfide_tasti_lato0001.png"}) {
        const auto size = pictureSize(p);
        ASSERT_TRUE(size) << p;
        EXPECT_GE(size->width, 80u) << p;
        EXPECT_GE(size->height, 60u) << p;
        EXPECT_LE(size->width, 420u) << p;
        EXPECT_LE(size->height, 200u) << p;
    }
}

// Pictures shown in turn in one place (doneness cross-fades, animation frames, the two
// frames of a button) must share one size, or they would jump.
TEST(AssetPack, FramesOfOneObjectShareASize) {
    const std::vector<std::vector<std::string>> groups = [] {
        std::vector<std::vector<std::string>> g;
        // Raw, cooked and burnt pictures of one food form a group. Different foods are never
        // compared, so their sizes may differ.
        for (const char* id : {"0001", "0005", "0009", "0019", "0021"}) {
            g.push_back({std::string("image/gioco/cibi_crudi/gioco_cibo") + id + ".png",
                         std::string("image/gioco/cibi_cotti/gioco_cibo") + id + ".png",
                         std::string("image/gioco/cibi_bruciati/gioco_cibo") + id + ".png"});
        }
        // Each of the two pour animations is its own group, checked on four sampled frames.
        for (const char* set : {"1", "2"}) {
            std::vector<std::string> frames;
            for (const char* n : {"0001", "0027", "0047", "0060"})
                frames.push_back(std::string("image/gioco/versa") + set + "/gioco_versa" + set +
                                 "_" + n + ".png");
            g.push_back(frames);
        }
        g.push_back({"image/gioco/fumo/fumo0001.png", "image/gioco/fumo/fumo0040.png"});
        g.push_back({"image/gioco/gioco_ordine_biglietto0001.png",
                     "image/gioco/gioco_ordine_biglietto0005.png"});
        g.push_back({"image/home/home_login.png", "image/home/home_logout.png"});
        g.push_back({"image/gioco/grillmix/gioco_grillmix0001.png",
                     "image/gioco/grillmix/gioco_grillmix0015.png",
                     "image/gioco/grillmix/gioco_grillmix_tavoletta.png"});
        return g;
    }();
    for (const auto& group : groups) {
        // Every picture is compared with the first of its group, which is enough to make them all
        // equal. A group must not be empty, or front() would be undefined.
        const auto first = pictureSize(group.front());
        ASSERT_TRUE(first) << group.front();
        for (const auto& p : group) {
            const auto size = pictureSize(p);
            ASSERT_TRUE(size) << p;
            EXPECT_EQ(size->width, first->width) << p << " vs " << group.front();
            EXPECT_EQ(size->height, first->height) << p << " vs " << group.front();
        }
    }
}

TEST(AssetPack, SoundsLastAsLongAsTheirUse) {
    struct Case {
        const char* path;
        double minSeconds, maxSeconds;
    };
    // Both ends matter: a sound that is too short ends before its use does, and one that is too
    // long outlasts it. The lower limit for Spina is its 0.5 s delay plus the 3 s pour.
    const Case cases[] = {
        {"audio/click.mp3", 0.01, 0.5},      // played at every touch
        {"audio/fryLoop.mp3", 2.0, 6.0},     // repeated while the meat cooks
        {"audio/Spina.mp3", 3.5, 6.0},       // 500 ms delay, then a pour of up to 3 s
        {"audio/Ambience.mp3", 10.0, 20.0},  // looped for the whole game
        {"audio/SeiUnFumaro.mp3", 0.4, 4.0}, {"audio/SeiUnFumaro_2.mp3", 0.4, 4.0},
    };
    for (const Case& c : cases) {
        // A missing file reaches mp3Seconds as empty data and gives no value, so the assertion
        // below stops the test and names the path.
        const auto seconds = mp3Seconds(readFile(assetPath(c.path)));
        ASSERT_TRUE(seconds) << c.path;
        EXPECT_GE(*seconds, c.minSeconds) << c.path;
        EXPECT_LE(*seconds, c.maxSeconds) << c.path;
    }
}

}  // namespace
