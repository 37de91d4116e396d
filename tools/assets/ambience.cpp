// The game's music: four bars of soft jazzy chords over a dining-room murmur. Every
// layer is rendered around a circle (what rings past the end is folded onto the
// start), so the loop has no seam.
#include <cmath>

#include "rng.h"
#include "sound_effects.h"

namespace tizzo::assets {
namespace {

constexpr double kBeat = 1.0;  // 60 beats per minute
constexpr double kLength = 16 * kBeat;

double midiToHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void foldTail(Samples& s, std::size_t loop) {
    for (std::size_t i = loop; i < s.size(); ++i) s[i % loop] += s[i];
    s.resize(loop);
}

// A soft electric-piano note: sine with a little second and third harmonic.
void epNote(Samples& s, double at, int note, double level, double decay) {
    addTone(s, at, decay * 5, midiToHz(note), level, decay, {1, 0.35, 0.08}, 0.006);
}

void padChord(Samples& s, double at, double duration, const int (&notes)[4], double level) {
    const auto first = static_cast<std::size_t>(at * kSampleRate);
    const auto count = static_cast<std::size_t>((duration + 1.5) * kSampleRate);
    if (s.size() < first + count) s.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = t < 0.8 ? t / 0.8 : t < duration ? 1.0 : std::exp(-(t - duration) / 0.4);
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            const double f = midiToHz(notes[k]);
            // Two slightly detuned voices make the pad breathe.
            v += std::sin(2 * M_PI * f * t) + 0.6 * std::sin(2 * M_PI * f * 1.003 * t + k);
        }
        s[first + i] += static_cast<float>(v * level * env / 8);
    }
}

}  // namespace

Samples synthAmbience() {
    const auto loop = static_cast<std::size_t>(kLength * kSampleRate);
    Samples music(loop, 0.0f);
    // Am7, Dm9, G7, Cmaj7: one bar each.
    const int chords[4][4] = {
        {57, 60, 64, 67}, {50, 57, 60, 64}, {55, 59, 62, 65}, {48, 55, 59, 64}};
    const int roots[4] = {45, 38, 43, 36};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * 4 * kBeat;
        padChord(music, t0, 4 * kBeat, chords[bar], 0.18);
        // Bass on beats 1 and 3, a fifth on beat 3.
        addTone(music, t0, 1.8, midiToHz(roots[bar]), 0.35, 0.5, {1, 0.25});
        addTone(music, t0 + 2 * kBeat, 1.8, midiToHz(roots[bar] + 7), 0.28, 0.5, {1, 0.25});
        // Lazy arpeggio in eighths with a swing.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 2};
        for (int e = 0; e < 8; ++e) {
            const double at = t0 + e * 0.5 * kBeat + (e % 2 ? 0.08 : 0.0);
            epNote(music, at, chords[bar][pattern[e]] + 12, e % 2 ? 0.07 : 0.1, 0.45);
        }
        // Brushes on the off-beats.
        for (int b = 0; b < 4; ++b) {
            addNoise(music, t0 + (b + 0.5) * kBeat + 0.08, 0.12, Biquad::highPass(5000),
                     100 + bar * 4 + b, [](double t) { return 0.08 * std::exp(-t / 0.03); });
        }
    }
    // A few soft clinks of cutlery and glasses from the room.
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
        addRing(music, rng.uniform(0, kLength), rng.uniform(2200, 3600), 0.025, 0.12,
                {{1, 1}, {2.4, 0.5}, {4.3, 0.25}});
    }
    foldTail(music, loop);

    // Murmur: band-passed noise swelling slowly, with periods that divide the loop.
    Samples murmur;
    const double overlap = 0.5;
    addNoise(murmur, 0, kLength + overlap, Biquad::bandPass(520, 0.5), 41, [](double t) {
        return 0.09 * (1 + 0.25 * std::sin(2 * M_PI * 3 * t / kLength) +
                       0.15 * std::sin(2 * M_PI * 7 * t / kLength));
    });
    Samples voices;
    addNoise(voices, 0, kLength + overlap, Biquad::bandPass(1100, 1.2), 42, [](double t) {
        return 0.05 * (0.6 + 0.4 * std::sin(2 * M_PI * 11 * t / kLength) *
                                 std::sin(2 * M_PI * 5 * t / kLength));
    });
    for (std::size_t i = 0; i < murmur.size() && i < voices.size(); ++i) murmur[i] += voices[i];
    closeLoop(murmur, overlap);
    for (std::size_t i = 0; i < loop && i < murmur.size(); ++i) music[i] += murmur[i];
    normalize(music, 0.55);
    return music;
}

}  // namespace tizzo::assets
