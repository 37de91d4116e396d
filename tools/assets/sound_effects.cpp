/*
 * Builds the game's sound effects in memory by mixing tones, rings and filtered noise. Each effect
 * has a builder that starts with an empty buffer, adds layers at start times given in seconds, and
 * then adjusts the level with normalize; many also fade the ends. Noise and random placement take
 * fixed seeds written at the calls. The last function runs the builders and pairs each result with
 * its name.
 */
#include "sound_effects.h"

#include <algorithm>
#include <cmath>

#include "rng.h"

namespace tizzo::assets {
namespace {

// State-variable filter whose centre can move every sample (for whooshes and squirts).
class SweepFilter {
public:
    // A smaller damping makes the band narrower and more resonant. The two state values carry over
    // from sample to sample, so one object serves one sweep, fed in order.
    explicit SweepFilter(double damping) : q_(damping) {}
    float bandPass(float in, double freq) {
        // Capping the centre at a sixth of the sample rate keeps this factor at or below 2 sin(pi
        // / 6) = 1, since larger factors drive this kind of filter towards instability.
        const double f = 2 * std::sin(M_PI * std::min(freq, kSampleRate / 6.0) / kSampleRate);
        low_ += f * band_;
        const double high = in - low_ - q_ * band_;
        band_ += f * high;
        return static_cast<float>(band_);
    }

private:
    double q_, low_ = 0, band_ = 0;
};

// Mixes one noise sweep into out, growing it with silence if it is too short, so earlier layers
// stay. Both callbacks receive progress from 0 to just under 1, not seconds.
template <typename FreqFn, typename EnvFn>
void addSweep(Samples& out, double start, double duration, double damping, std::uint32_t seed,
              FreqFn freq, EnvFn env) {
    Noise n(seed);
    SweepFilter f(damping);
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(duration * kSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[first + i] +=
            static_cast<float>(f.bandPass(n.next(), freq(t / duration)) * env(t / duration));
    }
}

// Rises along a quarter sine and falls along a quarter cosine, so the two halves meet at 1 without
// a jump. With the peak at 0.45, x = 0.225 gives sin(pi / 4), about 0.71.
double bump(double x, double peakAt) {
    // 0 at 0 and 1, 1 at peakAt.
    if (x <= 0 || x >= 1) return 0;
    return x < peakAt ? std::sin(x / peakAt * M_PI / 2)
                      : std::cos((x - peakAt) / (1 - peakAt) * M_PI / 2);
}

// Shared by confirm, cotto, menuCarni and raggera, so a change here alters all four. These tables
// are filled during static initialisation, so no other static initialiser should call into the
// effects.
const std::vector<std::pair<double, double>> kBell = {
    {1, 1}, {2.76, 0.35}, {5.4, 0.15}, {8.9, 0.06}};
const std::vector<std::pair<double, double>> kGlass = {
    {1, 1}, {2.32, 0.7}, {4.25, 0.4}, {6.8, 0.2}};
const std::vector<std::pair<double, double>> kChina = {{1, 1}, {2.1, 0.6}, {3.9, 0.35}, {5.3, 0.2}};

Samples click() {
    Samples s;
    addRing(s, 0, 2100, 0.6, 0.012, {{1, 1}, {2.3, 0.4}});
    addNoise(s, 0, 0.02, Biquad::highPass(3500), 3, [](double t) { return std::exp(-t / 0.004); });
    fadeEnds(s, 0, 0.005);
    normalize(s, 0.7);
    return s;
}

Samples back() {
    Samples s;
    addTone(s, 0, 0.09, 880, 0.5, 0.05, {1, 0, 0.3});
    addTone(s, 0.07, 0.14, 622, 0.5, 0.06, {1, 0, 0.3});
    normalize(s, 0.75);
    return s;
}

Samples confirm() {
    Samples s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) addRing(s, i * 0.07, notes[i], 0.4, 0.22, kBell);
    normalize(s);
    fadeEnds(s, 0, 0.05);
    return s;
}

Samples contatto() {
    Samples s;
    addTone(s, 0, 0.18, 190, 0.8, 0.035, {1, 0.3});
    addNoise(s, 0, 0.05, Biquad::bandPass(1100, 2), 5,
             [](double t) { return std::exp(-t / 0.012); });
    normalize(s, 0.8);
    return s;
}

// Takes the last notes of the table, so each variant ends on 880: one ding plays 880 alone, two
// play 659.25 and 880. Only 1 to 3 dings fit, because 4 would index before the table.
Samples cotto(int dings) {
    Samples s;
    const double notes[] = {554.37, 659.25, 880.0};
    for (int i = 0; i < dings; ++i) addRing(s, i * 0.16, notes[3 - dings + i], 0.5, 0.35, kBell);
    normalize(s);
    fadeEnds(s, 0, 0.08);
    return s;
}

// Frying: a hiss with crackles whose density follows `density` (per second).
void addSizzle(Samples& s, double start, double duration, std::uint32_t seed, double density,
               double level, double period) {
    // The level swells 2 and 5 whole times per period, so it has the same value at t and t + p.
    // Without a period the duration takes its place.
    const double p = period > 0 ? period : duration;
    addNoise(s, start, duration, Biquad::bandPass(5200, 0.6), seed, [=](double t) {
        return level * (0.8 + 0.12 * std::sin(2 * M_PI * 2 * t / p) +
                        0.08 * std::sin(2 * M_PI * 5 * t / p));
    });
    addNoise(s, start, duration, Biquad::highPass(8000), seed + 1,
             [=](double) { return level * 0.35; });
    // Crackles use seeds from seed + 10 upwards, apart from the two hiss layers and this
    // generator. Their number is density times duration, rounded down: 55 per second over 3.25
    // seconds gives 178.
    Rng rng(seed + 2);
    const int crackles = static_cast<int>(density * duration);
    for (int i = 0; i < crackles; ++i) {
        const double at = start + rng.uniform(0, duration - 0.01);
        const double amp = level * rng.uniform(0.6, 2.6);
        const double len = rng.uniform(0.001, 0.005);
        addNoise(s, at, len * 3, Biquad::highPass(rng.uniform(1500, 4500)), seed + 10 + i,
                 [=](double t) { return amp * std::exp(-t / len); });
    }
}

Samples fryAppoggio() {
    Samples s;
    addNoise(s, 0, 0.25, Biquad::lowPass(500), 7,
             [](double t) { return 0.9 * std::exp(-t / 0.05); });
    // The sizzle gets its own buffer because the envelope below multiplies every sample, and would
    // also fade the thud if both were already mixed. It rises over 30 ms and then dies away.
    Samples sizzle;
    addSizzle(sizzle, 0, 1.3, 8, 70, 0.5, 0);
    for (std::size_t i = 0; i < sizzle.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        sizzle[i] *= static_cast<float>(std::min(1.0, t / 0.03) * std::exp(-t / 0.6));
    }
    if (s.size() < sizzle.size()) s.resize(sizzle.size(), 0.0f);
    for (std::size_t i = 0; i < sizzle.size(); ++i) s[i] += sizzle[i];
    normalize(s, 0.85);
    fadeEnds(s, 0, 0.1);
    return s;
}

// Renders a quarter second more than the loop needs and hands that surplus to closeLoop. The swell
// repeats every 3 seconds, so the surplus has the same loudness curve as the opening it
// corresponds to. There is no fade at the ends, as it would be heard as a dip on each repeat.
Samples fryLoop() {
    const double length = 3.0, overlap = 0.25;
    Samples s;
    addSizzle(s, 0, length + overlap, 9, 55, 0.4, length);
    closeLoop(s, overlap);
    normalize(s, 0.6);
    return s;
}

Samples whoosh(double duration, double f0, double f1, double f2, std::uint32_t seed) {
    Samples s;
    addSweep(
        s, 0, duration, 0.7, seed,
        [=](double x) {
            // Two straight lines that meet at f1 when x = 0.45, the same moment the loudness
            // peaks. For 350, 1700 and 500 the centre is at 1025 halfway through the rise.
            return x < 0.45 ? f0 + (f1 - f0) * x / 0.45 : f1 + (f2 - f1) * (x - 0.45) / 0.55;
        },
        [](double x) { return bump(x, 0.45); });
    normalize(s, 0.85);
    return s;
}

Samples menuCarni() {
    Samples s = whoosh(0.22, 700, 2600, 1500, 13);
    // Lowers the whoosh before the two knocks and the ring are added, so that they stand out; the
    // normalize at the end sets the level of the whole mix.
    for (float& v : s) v *= 0.6f;
    addTone(s, 0.16, 0.12, 320, 0.5, 0.03, {1, 0.4});
    addTone(s, 0.24, 0.12, 420, 0.5, 0.03, {1, 0.4});
    addRing(s, 0.3, 783.99, 0.35, 0.2, kBell);
    normalize(s);
    fadeEnds(s, 0, 0.05);
    return s;
}

Samples plate(double freq, bool doubleHit, bool rattle) {
    Samples s;
    addRing(s, 0, freq, 0.6, 0.11, kChina);
    if (doubleHit) addRing(s, 0.07, freq * 1.12, 0.35, 0.09, kChina);
    if (rattle) {
        // Four more hits, 45 ms apart, climb from 0.94 to 1.06 of the pitch while their level
        // falls as 0.3 / i. For 1550 the first rattle is at 1457 and the last at 1643. Starting at
        // 1 keeps the division valid.
        for (int i = 1; i < 5; ++i)
            addRing(s, i * 0.045, freq * (0.9 + 0.04 * i), 0.3 / i, 0.05, kChina);
    }
    addNoise(s, 0, 0.02, Biquad::highPass(2500), 17,
             [](double t) { return 0.5 * std::exp(-t / 0.004); });
    normalize(s);
    fadeEnds(s, 0, 0.05);
    return s;
}

Samples punti() {
    Samples s;
    addTone(s, 0, 0.09, 987.77, 0.4, 0.08, {1, 0, 0.33, 0, 0.2});
    addTone(s, 0.08, 0.35, 1318.5, 0.4, 0.15, {1, 0, 0.33, 0, 0.2});
    normalize(s, 0.8);
    return s;
}

Samples raggera() {
    Samples s;
    const double notes[] = {1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0, 2349.3, 2637.0};
    for (int i = 0; i < 8; ++i) addRing(s, i * 0.05, notes[i], 0.3, 0.14, kBell);
    // Dividing by 0.8 turns seconds into the 0 to 1 progress that bump expects, so the shimmer
    // peaks at 0.24 s.
    addNoise(s, 0, 0.8, Biquad::highPass(6000), 19,
             [](double t) { return 0.12 * bump(t / 0.8, 0.3); });
    normalize(s);
    fadeEnds(s, 0, 0.1);
    return s;
}

Samples salse() {
    Samples s;
    // The factor 0.42 turns progress back into seconds, so the flutter runs at 18 per second and
    // moves the level between 0.3 and 1 of the bump.
    addSweep(
        s, 0, 0.42, 0.35, 21, [](double x) { return 280 + 700 * x; },
        [](double x) { return bump(x, 0.2) * (0.65 + 0.35 * std::sin(2 * M_PI * 18 * x * 0.42)); });
    // The final plop: a short falling tone.
    const auto first = static_cast<std::size_t>(0.36 * kSampleRate);
    const auto count = static_cast<std::size_t>(0.12 * kSampleRate);
    if (s.size() < first + count) s.resize(first + count, 0.0f);
    // The phase is summed sample by sample because the pitch changes, from 420 down to about 204.
    // Putting the falling pitch straight into sin(2 pi f t) would make it drop twice as fast.
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        phase += 2 * M_PI * (420 - 1800 * t) / kSampleRate;
        s[first + i] += static_cast<float>(0.25 * std::sin(phase) * std::exp(-t / 0.03));
    }
    normalize(s, 0.8);
    fadeEnds(s, 0.01, 0.04);
    return s;
}

Samples spina() {
    const double length = 3.8;
    Samples s;
    addNoise(s, 0, length, Biquad::bandPass(1300, 0.6), 23, [](double) { return 0.35; });
    addNoise(s, 0, length, Biquad::lowPass(450), 24,
             [](double t) { return 0.45 * (0.85 + 0.15 * std::sin(2 * M_PI * 3.1 * t)); });
    Rng rng(25);
    // Adds 110 bubbles of 30 ms over the steady flow. Each one's pitch climbs by about 36 percent,
    // so a bubble that starts at 1000 ends near 1360. The loop also stops at the end of the
    // buffer, so the sound keeps its length.
    for (int i = 0; i < 110; ++i) {
        const double at = rng.uniform(0.05, length - 0.1);
        const double f0 = rng.uniform(500, 1300);
        const auto first = static_cast<std::size_t>(at * kSampleRate);
        const auto count = static_cast<std::size_t>(0.03 * kSampleRate);
        double phase = 0;
        for (std::size_t k = 0; k < count && first + k < s.size(); ++k) {
            const double t = static_cast<double>(k) / kSampleRate;
            phase += 2 * M_PI * f0 * (1 + 12 * t) / kSampleRate;
            s[first + k] += static_cast<float>(0.12 * std::sin(phase) * std::exp(-t / 0.008));
        }
    }
    fadeEnds(s, 0.06, 0.3);
    normalize(s, 0.6);
    return s;
}

Samples clink() {
    Samples s;
    addRing(s, 0, 2600, 0.6, 0.16, kGlass);
    addRing(s, 0.09, 3150, 0.35, 0.12, kGlass);
    normalize(s);
    fadeEnds(s, 0, 0.08);
    return s;
}

Samples accensione() {
    Samples s;
    // Three sparks at 0, 0.09 and 0.18 s come before the flame, which starts at 0.25 s.
    for (int i = 0; i < 3; ++i)
        addNoise(s, i * 0.09, 0.03, Biquad::highPass(3000), 30 + i,
                 [](double t) { return 0.7 * std::exp(-t / 0.003); });
    // The square root makes the pitch rise quickly at first: from 180 it is already at 630, half
    // of its climb, after a quarter of the sweep. The loudness peaks about 0.13 s in.
    addSweep(
        s, 0.25, 1.1, 0.9, 33, [](double x) { return 180 + 900 * std::sqrt(x); },
        [](double x) { return 1.3 * bump(x, 0.12); });
    addTone(s, 0.25, 0.5, 70, 0.5, 0.15, {1, 0.3});
    normalize(s, 0.85);
    fadeEnds(s, 0, 0.15);
    return s;
}

}  // namespace

// Renders each effect anew on every call and returns them in this order. The names are plain
// strings, with mixed capitals that must be kept exactly for any lookup by name. The three Cotto
// entries, the two Fu entries and the three piat entries each share one builder with different
// arguments.
std::vector<std::pair<std::string, Samples>> synthEffects() {
    std::vector<std::pair<std::string, Samples>> out;
    out.emplace_back("accensionePiastra", accensione());
    out.emplace_back("back", back());
    out.emplace_back("click", click());
    out.emplace_back("Confirm", confirm());
    out.emplace_back("ContattoGenerico", contatto());
    out.emplace_back("Cotto1", cotto(1));
    out.emplace_back("Cotto2", cotto(2));
    out.emplace_back("Cotto3", cotto(3));
    out.emplace_back("fry_appogg", fryAppoggio());
    out.emplace_back("fryLoop", fryLoop());
    out.emplace_back("Fu", whoosh(0.42, 350, 1700, 500, 11));
    out.emplace_back("FuHigh", whoosh(0.28, 1400, 4600, 2200, 12));
    out.emplace_back("MenuCarni", menuCarni());
    out.emplace_back("piat1", plate(1850, false, false));
    out.emplace_back("piat3", plate(2300, true, false));
    out.emplace_back("piat4", plate(1550, false, true));
    out.emplace_back("punti", punti());
    out.emplace_back("raggeraContorni", raggera());
    out.emplace_back("Salse", salse());
    out.emplace_back("Spina", spina());
    out.emplace_back("alert_clink", clink());
    return out;
}

}  // namespace tizzo::assets
