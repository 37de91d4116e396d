/*
 * Builds sounds as mono float buffers at kSampleRate and writes them out as WAV. The generators
 * mix by adding into a buffer that they lengthen when needed, so layers can be laid over each
 * other in any order. Levels may pass 1.0 while mixing, and normalize brings the peak back before
 * writeWav would clip it. Noise and Biquad carry state from sample to sample, so their output
 * depends on the calls made before.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace tizzo::assets {

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
}

float Noise::next() {
    // Xorshift maps zero to zero for ever; the constructor's `seed | 1u` keeps the state nonzero,
    // at the price that seeds 2 and 3 give the same noise.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

namespace {
struct Coeffs {
    double w, cosw, alpha;
};
Coeffs coeffs(double freq, double q) {
    const double w = 2 * M_PI * freq / kSampleRate;
    // A larger q makes alpha smaller and the resonance narrower; q must not be zero.
    return {w, std::cos(w), std::sin(w) / (2 * q)};
}
}  // namespace

Biquad Biquad::lowPass(double freq, double q) {
    const Coeffs c = coeffs(freq, q);
    // Every coefficient is divided by a0 here, which is why process has no a0 term.
    const double a0 = 1 + c.alpha;
    Biquad b;
    b.b0_ = (1 - c.cosw) / 2 / a0;
    b.b1_ = (1 - c.cosw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * c.cosw / a0;
    b.a2_ = (1 - c.alpha) / a0;
    return b;
}

Biquad Biquad::highPass(double freq, double q) {
    const Coeffs c = coeffs(freq, q);
    const double a0 = 1 + c.alpha;
    Biquad b;
    b.b0_ = (1 + c.cosw) / 2 / a0;
    // The negative middle term makes the three b coefficients sum to zero, so a constant offset is
    // removed.
    b.b1_ = -(1 + c.cosw) / a0;
    b.b2_ = b.b0_;
    b.a1_ = -2 * c.cosw / a0;
    b.a2_ = (1 - c.alpha) / a0;
    return b;
}

Biquad Biquad::bandPass(double freq, double q) {
    const Coeffs c = coeffs(freq, q);
    const double a0 = 1 + c.alpha;
    Biquad b;
    // With alpha as the numerator the gain at freq is 1, whatever q is.
    b.b0_ = c.alpha / a0;
    b.b1_ = 0;
    b.b2_ = -c.alpha / a0;
    b.a1_ = -2 * c.cosw / a0;
    b.a2_ = (1 - c.alpha) / a0;
    return b;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must be moved first, or both history slots would end up holding the same
    // sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void addTone(Samples& out, double start, double duration, double freq, double level,
             double decaySeconds, const std::vector<double>& partials, double attack) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = std::exp(-t / decaySeconds);
        if (t < attack) env *= t / attack;
        const double tail = duration - t;
        // The last 10 ms ramp down to near zero, so a slow decay cut off by duration doesn't end
        // in a click.
        if (tail < 0.01) env *= tail / 0.01;
        double v = 0;
        for (std::size_t k = 0; k < partials.size(); ++k)
            v += partials[k] * std::sin(2 * M_PI * freq * (k + 1) * t);
        out[first + i] += static_cast<float>(v * level * env);
    }
}

void addRing(Samples& out, double start, double freq, double level, double decaySeconds,
             const std::vector<std::pair<double, double>>& ratios) {
    // After six decay times the first partial is down to exp(-6), about 0.25%, so the ring can
    // stop without a fade: a decay of 0.5 s fills 3 s.
    const double duration = decaySeconds * 6;
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double v = 0;
        for (std::size_t k = 0; k < ratios.size(); ++k) {
            // Higher partials die away faster, as in struck glass or china.
            const double d = decaySeconds / (1 + 0.6 * k);
            v += ratios[k].second * std::exp(-t / d) *
                 std::sin(2 * M_PI * freq * ratios[k].first * t);
        }
        const double attack = std::min(1.0, t / 0.0015);
        out[first + i] += static_cast<float>(v * level * attack);
    }
}

void normalize(Samples& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (m <= 0) return;
    const float k = static_cast<float>(peak / m);
    for (float& v : s) v *= k;
}

void fadeEnds(Samples& s, double in, double out) {
    // Limiting each fade to the buffer keeps the indexes valid; in a short sound the two fades may
    // overlap and multiply.
    const auto nIn = std::min(s.size(), static_cast<std::size_t>(in * kSampleRate));
    const auto nOut = std::min(s.size(), static_cast<std::size_t>(out * kSampleRate));
    for (std::size_t i = 0; i < nIn; ++i) s[i] *= static_cast<float>(i) / nIn;
    for (std::size_t i = 0; i < nOut; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / nOut;
}

void closeLoop(Samples& s, double overlap) {
    const auto n = static_cast<std::size_t>(overlap * kSampleRate);
    // The head and tail must not share samples, since the loop below overwrites the head while
    // reading the tail.
    if (n == 0 || s.size() < 2 * n) return;
    const std::size_t keep = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Equal-power cross-fade of the tail into the head.
        const double t = static_cast<double>(i) / n;
        const double a = std::cos(t * M_PI / 2), b = std::sin(t * M_PI / 2);
        // At i = 0 the result is purely s[keep], the sample that followed s[keep - 1], which
        // becomes the new last one. With 10 samples and n = 2, s[0] takes s[8] and the loop wraps
        // from s[7] without a jump.
        s[i] = static_cast<float>(s[i] * b + s[keep + i] * a);
    }
    s.resize(keep);
}

void writeWav(const std::string& path, const Samples& s) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path);
    // Bytes are split by shifting, so the file is little-endian on any host.
    const auto le32 = [&](std::uint32_t v) {
        const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                           char((v >> 24) & 0xff)};
        f.write(b, 4);
    };
    const auto le16 = [&](std::uint16_t v) {
        const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
        f.write(b, 2);
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes remain before the samples.
    le32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    le32(16);
    le16(1);
    le16(1);
    le32(kSampleRate);
    le32(kSampleRate * 2);
    le16(2);
    le16(16);
    f.write("data", 4);
    le32(dataBytes);
    for (float v : s) {
        // Clamping first keeps the rounded value within -32767..32767, so the 16-bit cast can't
        // wrap a loud peak to the opposite sign.
        const double c = std::clamp(static_cast<double>(v), -1.0, 1.0);
        le16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767))));
    }
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace tizzo::assets
