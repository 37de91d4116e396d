/*
 * Checks the challenge rules in two stages: a configuration text is parsed into a config or
 * refused with a reason, then pure functions bound the scores by that config and settle the
 * outcome for each side. In the text, "a" separates level, duration and records, "b" the nine
 * fields of a record, and "c" the values inside one field.
 */
#include "domain/challenge/challenge_rules.h"

#include <gtest/gtest.h>

namespace tizzo::server {
namespace {

// Level 8, 120 s: meat 3 medium, drink 28, side 13 on plate 2; meat 5, drink 27, sides 22
// and 16 with toppings 3 and 1.
const std::string kGood = "8a120a3b2b1b28b0b13b0c0c0c0b1b0a5b2b1b27b22b16b3c1c0c0b2b2";

TEST(ChallengeConfig, AcceptsWhatAChallengersGameWrites) {
    const auto check = checkChallengeConfig(kGood);
    ASSERT_TRUE(check.config) << check.reason;
    EXPECT_EQ(check.config->livello, 8);
    EXPECT_EQ(check.config->tempo, 120);
    EXPECT_EQ(check.config->ordini.size(), 2u);
    // The smallest shape: level 1, 240 seconds and a single record. The level cases below reuse
    // this record, so there only the level is at fault.
    EXPECT_TRUE(checkChallengeConfig("1a240a1b1b1b29b0b11b0c0c0c0b1b0").config);
}

TEST(ChallengeConfig, RefusesWhatNoGameWrites) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"no record", "8a120"},
        {"trailing separator", kGood + "a"},
        {"level 0", "0a120a1b1b1b29b0b11b0c0c0c0b1b0"},
        {"level 11", "11a120a1b1b1b29b0b11b0c0c0c0b1b0"},
        {"duration not offered", "8a100a3b2b1b28b0b13b0c0c0c0b1b0"},
        {"meat not at level 1", "1a120a3b2b1b28b0b11b0c0c0c0b1b0"},
        {"side not at level 1", "1a120a1b2b1b28b0b13b0c0c0c0b1b0"},
        {"two drinks", "8a120a3b2b2b28c27b0b13b0c0c0c0b1b0"},
        {"not a number", "8a120a3b2b1bxb0b13b0c0c0c0b1b0"},
        {"sign", "8a120a3b2b1b+28b0b13b0c0c0c0b1b0"},
        {"eight fields", "8a120a3b2b1b28b0b13b0c0c0c0b1"},
        {"markup", "8a120a<b>"},
        {"more records than seconds",
         [] {
             // 121 copies of a record that kGood also contains, against 120 seconds: one more than
             // the duration allows.
             std::string t = "8a120";
             for (int i = 0; i < 121; ++i) t += "a3b2b1b28b0b13b0c0c0c0b1b0";
             return t;
         }()},
        {"oversized", std::string(kMaxConfigLength + 1, '1')},
    };
    for (const Case& c : cases) {
        const auto check = checkChallengeConfig(c.text);
        EXPECT_FALSE(check.config) << c.what;
        EXPECT_FALSE(check.reason.empty()) << c.what;
    }
}

TEST(ChallengeConfig, ScoresAreBoundByWhatTheGameCouldGive) {
    // The optional is dereferenced unchecked, which relies on kGood being accepted, as the first
    // test asserts. The limits fit 100 points per record for the challenger (2 records, 200) and
    // 100 per second for the answer (120 s, 12000); one point more is refused.
    const auto config = *checkChallengeConfig(kGood).config;  // two records, 120 s
    EXPECT_TRUE(plausibleChallengerScore(0, config));
    EXPECT_TRUE(plausibleChallengerScore(200, config));
    EXPECT_FALSE(plausibleChallengerScore(201, config));
    EXPECT_FALSE(plausibleChallengerScore(-1, config));
    EXPECT_TRUE(plausibleAnswerScore(12000, config));
    EXPECT_FALSE(plausibleAnswerScore(12001, config));
    EXPECT_FALSE(plausibleAnswerScore(-5, config));
}

TEST(ChallengeResult, WinsLossesAndPointsForBothSides) {
    using E = Ending;
    using S = Side;
    struct Case {
        E ending;
        std::int64_t score1, score2;
        SideResult challenger, challenged;
        const char* flag1;  // field 9 as each side sees it
        const char* flag2;
    };
    // A win gives 3 points, a defeat played to the end 1, and leaving 0. The ending outranks the
    // scores: a challenger who leaves at 900 to 0 still loses. The flag is "1" for the side that
    // left, "2" for the one left behind.
    const Case cases[] = {
        {E::Played, 500, 300, {true, 3}, {false, 1}, "0", "0"},
        {E::Played, 300, 500, {false, 1}, {true, 3}, "0", "0"},
        {E::Played, 400, 400, {true, 3}, {true, 3}, "0", "0"},  // a draw: both see won
        {E::LeftByChallenger, 900, 0, {false, 0}, {true, 3}, "1", "2"},
        {E::LeftByChallenged, 0, 900, {true, 3}, {false, 0}, "2", "1"},
    };
    // Both calls pass the scores in the same order, challenger first; only the side argument
    // changes the point of view.
    for (const Case& c : cases) {
        const auto r1 = resultFor(S::Challenger, c.ending, c.score1, c.score2);
        const auto r2 = resultFor(S::Challenged, c.ending, c.score1, c.score2);
        EXPECT_EQ(r1.won, c.challenger.won);
        EXPECT_EQ(r1.points, c.challenger.points);
        EXPECT_EQ(r2.won, c.challenged.won);
        EXPECT_EQ(r2.points, c.challenged.points);
        EXPECT_EQ(leaveFlagFor(S::Challenger, c.ending), c.flag1);
        EXPECT_EQ(leaveFlagFor(S::Challenged, c.ending), c.flag2);
    }
}

}  // namespace
}  // namespace tizzo::server
