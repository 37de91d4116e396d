/*
 * Runs the house player as a separate program and checks its printed game and score, then tests
 * the Hands random source directly. The program's output is compared with that of a Driver playing
 * the same challenge text in this process, and with its own output for equal and different seeds.
 * Bad input must end in a set exit status without a score. All program runs go through house, and
 * scoreOf reads the result from what they print.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "bot/skill.h"
#include "driver/driver.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tizzo {
namespace {

using testing::ProgramRun;
using testing::TempDir;

// Four orders that take every kind of work: drags, rings, all three taps.
const std::string kChallenge =
    "10a120a"
    "5b2b1b29b25b16b1c2c3c4b2b4a"
    "9b3b1b28b0b24b0c0c0c4b1b1a"
    "4b1b1b27b16b24b0c0c0c0b2b0a"
    "7b2b1b27b0b26b0c0c0c0b1b0";

testing::RunResult house(const std::vector<std::string>& args) {
    ProgramRun run(TIZZO_HOUSE_BIN);
    for (const auto& a : args) run.arg(a);
    return run.run();
}

// The score on the last line, or -1.
int scoreOf(const std::string& out) {
    // Searching from the end finds the last label, and 6 is the length of "score=". stoi stops at
    // the newline, so "score=120\n" gives 120.
    const auto at = out.rfind("score=");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 6));
}

// The house player's game is the game the driver's bot plays from the same text: the same
// served orders, the same score.
TEST(HouseGame, PlaysTheChallengedGameAsTheDriversBotDoes) {
    TempDir docs, temp;
    std::ostringstream out;
    DriverOptions o;
    o.platform.assets = TIZZO_ASSET_DIR;
    o.platform.documents = docs.path();
    o.platform.temporary = temp.path();
    o.platform.offline = true;
    Driver d(o, out);
    // The challenge fields are set before the game page opens. autoplay 300 matches the --reaction
    // 300 given to the program below, and the state command comes last so that the score ends the
    // output.
    std::istringstream script(
        "set loggato true\nset user_id 1\nset inSfida true\nset sfidante false\n"
        "set sfida_stringa " + kChallenge + "\ngoto gioco\nwait 1400\nautoplay 300\n"
        "state punteggio\n");
    d.runScript(script);
    const std::string driven = out.str();

    const auto r = house({"--challenge", kChallenge, "--reaction", "300"});
    ASSERT_EQ(r.status, 0) << r.said();
    // Both outputs are cut at their score label, since the labels differ; all text before it must
    // agree exactly.
    const std::string played = r.out.substr(0, r.out.rfind("score="));
    EXPECT_EQ(played, driven.substr(0, driven.rfind("punteggio=")));
    // The 10 skips "punteggio=". The rest, newline included, has to equal the program's score, so
    // nothing may be printed after it.
    EXPECT_EQ("score=" + std::to_string(scoreOf(r.out)) + "\n",
              "score=" + driven.substr(driven.rfind("punteggio=") + 10));
    // Without this, two games that both scored nothing would pass as equal.
    EXPECT_GT(scoreOf(r.out), 0);
}

// A seed plays the same game again; a slower, shakier hand with slips scores less than a
// steady one, and its games differ from seed to seed.
TEST(HouseGame, ASeedPlaysTheSameGameAgainAndSkillSetsTheScore) {
    auto play = [](const char* reaction, const char* jitter, const char* mistakes,
                   const char* seed) {
        // EXPECT is used below because a failing ASSERT returns without a value, which a lambda
        // returning a string can't do.
        const auto r = house({"--challenge", kChallenge, "--reaction", reaction, "--jitter",
                              jitter, "--mistakes", mistakes, "--seed", seed});
        EXPECT_EQ(r.status, 0) << r.said();
        return r.out;
    };
    const std::string first = play("400", "150", "0.2", "11");
    EXPECT_EQ(play("400", "150", "0.2", "11"), first);
    std::vector<int> shaky;
    for (const char* seed : {"11", "12", "13", "14"})
        shaky.push_back(scoreOf(play("400", "150", "0.2", seed)));
    const int steady = scoreOf(play("400", "0", "0", "11"));
    int sum = 0;
    bool differ = false;
    for (int s : shaky) {
        sum += s;
        differ = differ || s != shaky[0];
    }
    EXPECT_TRUE(differ) << "four seeds, four times the same score";
    // Comparing the sum with four times the steady score compares averages without integer
    // division. A single shaky game may still beat the steady one.
    EXPECT_LT(sum, 4 * steady);
    EXPECT_GT(scoreOf(play("200", "0", "0", "1")), scoreOf(play("1500", "0", "0", "1")));
}

TEST(HouseGame, RefusesABadTextOrBadArguments) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Status 1 stands for a challenge text that is refused, 2 for arguments that are wrong, absent
    // or out of range.
    const std::vector<Case> cases = {
        {{"--challenge", "10a240a5b2b1b29b25"}, 1},
        {{"--challenge", "99a120a7b2b1b27b0b26b0c0c0c0b1b0"}, 1},
        {{"--challenge", std::string(4000, 'a')}, 1},
        {{"--challenge", kChallenge, "--reaction", "-1"}, 2},
        {{"--challenge", kChallenge, "--mistakes", "2"}, 2},
        {{"--challenge", kChallenge, "--seed", "x"}, 2},
        {{"--challenge", kChallenge, "--jitter"}, 2},
        {{"--reaction", "100"}, 2},
        {{"--challenge", kChallenge, "--bogus", "1"}, 2},
        {{"--challenge", kChallenge, "--cpu-seconds", "0"}, 2},
        {{"--challenge", kChallenge, "--memory-mb", "1"}, 2},
    };
    for (const auto& c : cases) {
        const auto r = house(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.said();
        EXPECT_EQ(r.out.find("score="), std::string::npos) << c.args.back();
    }
}

TEST(Hands, DrawsFromTheSeedWithTheSkillsMeanSpreadAndSlips) {
    // The values are mean reaction, spread, chance of a slip and seed; with no spread and no
    // chance, every draw is the mean and none slips.
    BotSkill steady{300, 0, 0, 5};
    Hands h(steady);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(h.reaction(), 300);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(h.slip());

    BotSkill shaky{600, 120, 0.1, 9};
    Hands a(shaky), b(shaky);
    double sum = 0, squares = 0;
    int slips = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double r = a.reaction();
        ASSERT_EQ(r, b.reaction()) << "draw " << i;
        // The floor of 150 is 3.75 spreads below the mean: (600 - 150) / 120.
        ASSERT_GE(r, 150);
        sum += r;
        squares += r * r;
        if (a.slip()) ++slips;
        // The result is unused, but b must make the same calls as a, or their later reactions
        // could no longer be compared.
        b.slip();
    }
    const double mean = sum / n;
    // Over 20000 draws the mean's standard error is about 120 / 141 = 0.85, so a tolerance of 5
    // leaves ample room; for the slip rate it is about 0.002 against 0.01.
    EXPECT_NEAR(mean, 600, 5);
    // The spread is the root of the mean square less the squared mean, so the loop needs no stored
    // draws.
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 120, 5);
    EXPECT_NEAR(static_cast<double>(slips) / n, 0.1, 0.01);
    for (int i = 0; i < 1000; ++i) {
        const int k = a.between(3, 7);
        ASSERT_GE(k, 3);
        ASSERT_LE(k, 7);
    }
}

}  // namespace
}  // namespace tizzo
