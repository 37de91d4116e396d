/*
 * Checks two text helpers: to5Num, which pads a number with zeros, and split, which cuts a text at
 * a separator up to a fixed number of pieces.
 */
#include "rules/qv_testo.h"

#include <gtest/gtest.h>

namespace tizzo {
namespace {

// The width is a minimum, so 12345 at width 4 stays whole. A minus sign counts towards it and
// stays in front: -7 at width 4 is "-007".
TEST(QvUtilText, To5NumPadsOnTheLeftOnly) {
    struct Case {
        long long value;
        int width;
        const char* want;
    } cases[] = {
        {12345, 4, "12345"}, {7, 4, "0007"}, {0, 1, "0"},     {0, 3, "000"},
        {42, 0, "42"},       {59, 2, "59"},  {-7, 4, "-007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv_util::to5Num(c.value, c.width), c.want) << c.value << "/" << c.width;
}

// n separators give n + 1 pieces, so an empty text still gives one empty piece.
TEST(QvUtilText, SplitKeepsEmptyPieces) {
    using V = std::vector<std::string>;
    struct Case {
        std::string text;
        char sep;
        V want;
    } cases[] = {
        {"1a2aa", 'a', {"1", "2", "", ""}},
        {"", ' ', {""}},
        {"abc", ',', {"abc"}},
        {",x", ',', {"", "x"}},
        {"uno due", ' ', {"uno", "due"}},
        {"3|1|2", '|', {"3", "1", "2"}},
    };
    for (const auto& c : cases) EXPECT_EQ(qv_util::split(c.text, c.sep), c.want) << c.text;
}

// The text has 10002 separators; only the first 10000 cut, so the last piece keeps its own two.
TEST(QvUtilText, SplitStopsAt10001PiecesAndKeepsTheRestWhole) {
    std::string text(10000, ';');
    text += "a;b;c";
    auto pieces = qv_util::split(text, ';');
    ASSERT_EQ(pieces.size(), 10001u);
    EXPECT_EQ(pieces[9999], "");
    EXPECT_EQ(pieces.back(), "a;b;c");

    auto exact = qv_util::split(std::string(10000, ';'), ';');
    EXPECT_EQ(exact.size(), 10001u) << "10000 separators still split completely";
}

}  // namespace
}  // namespace tizzo
