#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tizzo::assets {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

Samples silence(double seconds);

// White noise in -1..1 from a seeded generator (the same sound on every run).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed | 1u) {}
    float next();

private:
    std::uint32_t state_;
};

// Second-order filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad lowPass(double freq, double q = 0.707);
    static Biquad highPass(double freq, double q = 0.707);
    static Biquad bandPass(double freq, double q);
    float process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds a decaying tone with a few harmonics: partials[k] is the level of harmonic k+1.
void addTone(Samples& out, double start, double duration, double freq, double level,
             double decaySeconds, const std::vector<double>& partials = {1.0},
             double attackSeconds = 0.004);

// Adds an inharmonic ringing (bell, glass, ceramic): each ratio of freq rings with its level.
void addRing(Samples& out, double start, double freq, double level, double decaySeconds,
             const std::vector<std::pair<double, double>>& ratiosAndLevels);

// Adds filtered noise shaped by an envelope function of time in seconds (0..duration).
template <typename Env>
void addNoise(Samples& out, double start, double duration, Biquad filter, std::uint32_t seed,
              Env envelope) {
    Noise n(seed);
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[first + i] += static_cast<float>(filter.process(n.next()) * envelope(t));
    }
}

// Scales the sound so its peak is `peak` (0..1).
void normalize(Samples& s, double peak = 0.89);

// Linear fade-in and fade-out at the ends, in seconds.
void fadeEnds(Samples& s, double in, double out);

// Makes a loop seamless: the last `overlap` seconds are cross-faded into the start and cut off.
void closeLoop(Samples& s, double overlap);

// 16-bit mono PCM WAV; throws std::runtime_error when the file cannot be written.
void writeWav(const std::string& path, const Samples& s);

}  // namespace tizzo::assets
