#pragma once

#include <cstdint>

namespace tizzo {

// How well the player bot plays. A reaction of 0 with no jitter and no mistakes is a
// perfect player; the driver's `autoplay R` is R with neither.
struct BotSkill {
    double reactionMs = 250;  // mean time from seeing something to touching it, and between touches
    double jitterMs = 0;      // spread (standard deviation) of each action's reaction
    double mistakeRate = 0;   // chance that one job of an order goes a little wrong
    std::uint64_t seed = 1;   // the same seed and skill play the same game again
};

// A house player's skill at a level from 1 (a mean reaction of 1.5 s, a slip in about one
// job of five) to 10 (0.2 s, one in thirty), each player a little quicker or slower than
// his level by his own seed; `gameSeed` is the seed of one game's draws.
BotSkill skillForLevel(int level, std::uint64_t playerSeed, std::uint64_t gameSeed);

// The bot's hands: each action's reaction and each job's slip, drawn from the skill's seed.
// Its numbers come from a generator whose output the C++ standard fixes, and its
// distributions are its own, so a seed plays the same game on every build.
class Hands {
public:
    explicit Hands(const BotSkill& skill);

    // The reaction of the next action: the mean give or take the jitter, never below a
    // quarter of the mean nor below two display frames.
    double reaction();
    // True with the skill's mistake rate.
    bool slip();
    // A whole number from lo to hi, both included.
    int between(int lo, int hi);

    const BotSkill& skill() const { return skill_; }

    // One draw of the underlying distributions.
    double uniform();
    double gaussian();

private:
    BotSkill skill_;
    std::uint64_t state_[4];
};

}  // namespace tizzo
