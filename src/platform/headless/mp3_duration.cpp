/*
 * Measures an MPEG audio stream without decoding it, by adding up the samples its frame headers
 * announce. The search starts after leading ID3v2 tags and moves byte by byte to the first
 * confirmed header; from there the walk jumps from frame to frame by computed length until
 * something else follows. Samples that an info frame marks as not played are subtracted, and the
 * rest is divided by the sample rate.
 */
#include "platform/headless/mp3_duration.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace tizzo {

namespace {

// `length` is in bytes and includes the four header bytes; `samples` counts one channel, so stereo
// does not double the time.
struct Frame {
    std::size_t length = 0;
    int samples = 0;
    int sampleRate = 0;
    int version = 0;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
    int layer = 0;    // 1 to 3
    bool mono = false;
};

// kbit/s by [MPEG 2 or 2.5][layer − 1][index − 1].
constexpr int kBitrates[2][3][14] = {
    {{32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
// The MPEG 1 rates. header() halves them for MPEG 2 and quarters them for MPEG 2.5: 44100, 22050,
// 11025.
constexpr int kSampleRates[3] = {44100, 48000, 32000};

class Bytes {
public:
    explicit Bytes(std::string_view d) : d_(d) {}
    std::size_t size() const { return d_.size(); }
    // Unchecked, as is be32(); callers compare with size() or the frame's end first. The cast
    // keeps bytes from 0x80 up from turning negative.
    unsigned operator[](std::size_t i) const { return static_cast<unsigned char>(d_[i]); }
    bool has(std::size_t at, std::string_view text) const {
        // substr throws when it starts past the end, so the position is tested first; a remainder
        // shorter than `text` simply compares unequal.
        return at <= d_.size() && d_.substr(at, text.size()) == text;
    }
    std::uint32_t be32(std::size_t at) const {
        return (std::uint32_t((*this)[at]) << 24) | (std::uint32_t((*this)[at + 1]) << 16) |
               (std::uint32_t((*this)[at + 2]) << 8) | std::uint32_t((*this)[at + 3]);
    }

private:
    std::string_view d_;
};

// Reads the four header bytes at `at`. Every length it returns is above zero, which is what keeps
// the walk in mp3DurationMs() moving.
std::optional<Frame> header(const Bytes& b, std::size_t at) {
    if (at + 4 > b.size()) return std::nullopt;
    if (b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3;
    const int layerBits = (b[at + 1] >> 1) & 3;
    const int rateIndex = b[at + 2] >> 4;
    const int srIndex = (b[at + 2] >> 2) & 3;
    const int padding = (b[at + 2] >> 1) & 1;
    const int emphasis = b[at + 3] & 3;
    // Reserved values and the free format (rate index 0) are not frames we can measure.
    if (version == 1 || layerBits == 0 || rateIndex == 0 || rateIndex == 15 || srIndex == 3 ||
        emphasis == 2)
        return std::nullopt;
    Frame f;
    f.version = version;
    // The layer bits count downwards: 3 is layer I, 1 is layer III.
    f.layer = 4 - layerBits;
    const bool lsf = version != 3;
    f.sampleRate = kSampleRates[srIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    f.mono = (b[at + 3] >> 6) == 3;
    const long bitrate = kBitrates[lsf ? 1 : 0][f.layer - 1][rateIndex - 1] * 1000L;
    if (f.layer == 1) {
        f.samples = 384;
        f.length = static_cast<std::size_t>((12 * bitrate / f.sampleRate + padding) * 4);
    } else {
        f.samples = (f.layer == 3 && lsf) ? 576 : 1152;
        const long factor = (f.layer == 3 && lsf) ? 72 : 144;
        // MPEG 1 layer III at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 is 417 after rounding
        // down, or 418 bytes with padding.
        f.length = static_cast<std::size_t>(factor * bitrate / f.sampleRate + padding);
    }
    return f;
}

// Bitrate, padding and channel mode may differ from frame to frame, so streams of variable bitrate
// still match.
bool sameStream(const Frame& a, const Frame& b) {
    return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

bool tagAt(const Bytes& b, std::size_t at) {
    return b.has(at, "TAG") || b.has(at, "APETAGEX") || b.has(at, "ID3");
}

std::size_t skipId3v2(const Bytes& b) {
    std::size_t at = 0;
    while (b.has(at, "ID3") && at + 10 <= b.size()) {
        // The size has seven bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257, so the tag takes
        // 267 bytes, or 277 with a footer. A size running past the data ends the loop, and the
        // caller then finds no frame.
        std::size_t size = ((b[at + 6] & 0x7F) << 21) | ((b[at + 7] & 0x7F) << 14) |
                           ((b[at + 8] & 0x7F) << 7) | (b[at + 9] & 0x7F);
        at += 10 + size + ((b[at + 5] & 0x10) ? 10 : 0);
    }
    return at;
}

// A header counts as the start of the stream only when the next frame, or the end of the
// data or a tag, follows where its length says: a stray 0xFF byte is no frame.
bool confirmed(const Bytes& b, std::size_t at, const Frame& f) {
    const std::size_t next = at + f.length;
    if (next > b.size()) return false;
    if (next == b.size() || tagAt(b, next)) return true;
    auto following = header(b, next);
    return following && sameStream(f, *following);
}

// Samples that a Xing/Info first frame asks the player to drop: the frame itself, and
// the encoder delay and padding of a LAME tag after it. 0 for a frame that is audio.
long infoFrameSamples(const Bytes& b, std::size_t at, const Frame& f) {
    if (f.layer != 3) return 0;
    // The Xing mark sits behind the layer III side information, whose size depends on version and
    // channels: 36 bytes into the frame for MPEG 1 stereo.
    const std::size_t sideInfo = f.version == 3 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
    const std::size_t xing = at + 4 + sideInfo;
    const std::size_t end = at + f.length;
    if (xing + 8 > end || !(b.has(xing, "Xing") || b.has(xing, "Info"))) return 0;
    long dropped = f.samples;
    const std::uint32_t flags = b.be32(xing + 4);
    std::size_t tag = xing + 8;
    // Each flag announces an optional field, and the encoder tag comes after those present.
    if (flags & 1) tag += 4;
    if (flags & 2) tag += 4;
    if (flags & 4) tag += 100;
    if (flags & 8) tag += 4;
    if (tag + 24 <= end && (b.has(tag, "LAME") || b.has(tag, "Lav"))) {
        // Two 12-bit numbers share three bytes: 0x24, 0x05, 0x00 give a delay of 576 and a padding
        // of 1280.
        const long delay = (long(b[tag + 21]) << 4) | (b[tag + 22] >> 4);
        const long padding = (long(b[tag + 22] & 0x0F) << 8) | b[tag + 23];
        dropped += delay + padding;
    }
    return dropped;
}

}  // namespace

std::optional<double> mp3DurationMs(std::string_view data) {
    const Bytes b(data);
    std::size_t at = skipId3v2(b);
    std::optional<Frame> first;
    for (; at + 4 <= b.size(); ++at) {
        first = header(b, at);
        if (first && confirmed(b, at, *first)) break;
        // Clears an unconfirmed candidate, so that `first` is empty if the search runs out.
        first.reset();
    }
    if (!first) return std::nullopt;

    // Starts below zero because the walk counts the info frame too. With delay 576 and padding
    // 1280 the start is -(1152 + 1856) = -3008; 101 frames of 1152 then leave 113344 samples,
    // about 2570 ms at 44100 Hz.
    long samples = -infoFrameSamples(b, at, *first);
    int frames = 0;
    while (auto f = header(b, at)) {
        // A truncated last frame is not played.
        if (!sameStream(*first, *f) || at + f->length > b.size()) break;
        samples += f->samples;
        ++frames;
        at += f->length;
    }
    if (frames == 0) return std::nullopt;
    // Delay and padding may exceed the samples found; the time is then 0, not negative.
    return std::max(0L, samples) * 1000.0 / first->sampleRate;
}

std::optional<double> mp3FileDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return mp3DurationMs(data);
}

}  // namespace tizzo
