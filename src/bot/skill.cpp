#include "bot/skill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tizzo {

namespace {

constexpr double kFloorMs = 2 * 1000.0 / 60.0;

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Hands::Hands(const BotSkill& skill) : skill_(skill) {
    std::uint64_t s = skill.seed;
    for (auto& w : state_) w = splitmix(s);
}

// xoshiro256**, seeded by splitmix64: small, fast and the same everywhere.
double Hands::uniform() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

double Hands::gaussian() {
    // Box–Muller; 1 − u keeps the logarithm away from 0.
    const double u = 1.0 - uniform();
    const double v = uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

double Hands::reaction() {
    const double mean = skill_.reactionMs;
    if (skill_.jitterMs <= 0) return mean;
    const double r = mean + skill_.jitterMs * gaussian();
    return std::max({r, mean / 4, std::min(mean, kFloorMs)});
}

bool Hands::slip() {
    if (skill_.mistakeRate <= 0) return false;
    return uniform() < skill_.mistakeRate;
}

int Hands::between(int lo, int hi) {
    if (hi <= lo) return lo;
    const int n = hi - lo + 1;
    return lo + std::min(n - 1, static_cast<int>(uniform() * n));
}

BotSkill skillForLevel(int level, std::uint64_t playerSeed, std::uint64_t gameSeed) {
    const double l = std::clamp(level, 1, 10);
    const double step = (l - 1) / 9;
    // Level 1 to 10 runs geometrically from the slowest mean to the quickest.
    double reaction = 1500 * std::pow(200.0 / 1500.0, step);
    Hands own(BotSkill{reaction, 1, 0, playerSeed});
    // Within about ±8 % of the level's mean: two players of one level differ a little.
    reaction *= std::exp(0.08 * own.gaussian());
    BotSkill s;
    s.reactionMs = reaction;
    s.jitterMs = 0.35 * reaction;
    s.mistakeRate = 0.20 - 0.167 * step;
    s.seed = gameSeed;
    return s;
}

}  // namespace tizzo
