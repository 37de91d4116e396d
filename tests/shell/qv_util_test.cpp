/*
 * Checks the helpers pages are built from: text encoding, single and wrapped lines of text,
 * numbers made of digit pictures, and a button that opens a page once. The text tests rely on the
 * headless platform's fixed character width, so positions and line breaks can be worked out by
 * hand. The encoding helpers are tested first because both text builders convert Latin-1 letters
 * before they measure. The button tests share a fixture that starts the app, places one button and
 * ties its listener to a Scope.
 */
#include "shell/qv_util.h"

#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::AppWorld;

// The fixed-width measurer of the headless platform: 0.55 × size per character, 1.2 × size
// high.
constexpr double kSize = 20;
constexpr double kCharW = 0.55 * kSize;
constexpr double kLineH = 1.2 * kSize;

const std::string kLatin1E = "\xE8";    // è as one ISO 8859-1 byte
const std::string kUtf8E = "\xC3\xA8";  // è in UTF-8

std::vector<std::string> texts(const Group& g) {
    std::vector<std::string> out;
    // The cast is not checked, so this is for groups that hold Text objects and nothing else.
    for (const auto& c : g.children()) out.push_back(static_cast<const Text&>(*c).text());
    return out;
}

// ---- text helpers ----

TEST(QvUtilText, UrlencodeEscapesAllButLettersDigitsAndSpaces) {
    // A line feed becomes a full line end, %0D%0A, and a carriage return already there is kept,
    // which is why "\r\n" gives two %0D. Signs such as - _ . ~ are escaped as well, and letters
    // outside ASCII go byte by byte.
    struct Case {
        std::string text, want;
    } cases[] = {
        {"a b&c", "a+b%26c"},      {"", ""},
        {"Az09", "Az09"},          {"x\ny", "x%0D%0Ay"},
        {"x\r\ny", "x%0D%0D%0Ay"}, {"a-b_c.d~e", "a%2Db%5Fc%2Ed%7Ee"},
        {kUtf8E, "%C3%A8"},        {"50%=", "50%25%3D"},
    };
    for (const auto& c : cases) EXPECT_EQ(qv_util::urlencode(c.text), c.want) << c.text;
}

TEST(QvUtilText, CodeToUTF8ByRange) {
    // The cases sit on the limits: up to 127 one byte, up to 2047 two, up to 65535 three, and
    // above that an empty string. 232 splits into 3 and 40, which gives C3 and A8.
    struct Case {
        unsigned code;
        std::string want;
    } cases[] = {
        {65, "A"},
        {127, "\x7F"},
        {128, "\xC2\x80"},
        {232, kUtf8E},
        {2047, "\xDF\xBF"},
        {2048, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {65535, "\xEF\xBF\xBF"},
        {65536, ""},
        {0x1F356, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qv_util::CodeToUTF8(c.code), c.want) << c.code;
}

TEST(QvUtilText, CodificaUTF8TurnsTheSixteenLatin1LettersIntoUTF8) {
    // These are à è é ì ò ù and the capitals À Á È É Ì Í Ò Ó Ù Ú.
    const unsigned letters[] = {224, 232, 233, 236, 242, 249, 192, 193,
                                200, 201, 204, 205, 210, 211, 217, 218};
    for (unsigned code : letters) {
        // The "b" behind the letter matters: no continuation byte follows, so the letter cannot be
        // taken for the start of a UTF-8 sequence.
        std::string latin1 = "a" + std::string(1, static_cast<char>(code)) + "b";
        EXPECT_EQ(qv_util::CodificaUTF8(latin1), "a" + qv_util::CodeToUTF8(code) + "b") << code;
    }
    EXPECT_EQ(qv_util::CodificaUTF8(kLatin1E), kUtf8E);
    EXPECT_EQ(qv_util::CodificaUTF8("Citt\xE0 \xE8 l\xEC"), "Citt\xC3\xA0 \xC3\xA8 l\xC3\xAC");
    // Other Latin-1 letters are not among the sixteen and stay as they are.
    EXPECT_EQ(qv_util::CodificaUTF8("\xF1"), "\xF1");
}

TEST(QvUtilText, CodificaUTF8LeavesValidUTF8Alone) {
    // Converting byte by byte would ruin these texts. A sequence has to be recognised as a whole
    // and copied before its lead byte is looked at as a letter.
    const std::string unchanged[] = {
        "perch\xC3\xA9 \xC3\xA8 gi\xC3\xA0 cos\xC3\xAC, \xC3\x88 \xC3\x99",
        // Sequences whose lead byte is, as Latin-1, one of the sixteen letters.
        "\xCC\x80",          // combining grave accent (lead 0xCC = Ì)
        "\xE8\xA8\x80",      // U+8A00 (lead 0xE8 = è)
        "\xE0\xA4\x85",      // U+0905 (lead 0xE0 = à)
        "\xF2\x80\x80\x80",  // U+80000 (lead 0xF2 = ò)
        "\xC3\x80\xC3\x81",  // À Á: the continuation bytes are not letters either
        "plain ASCII 123",
        "",
    };
    for (const auto& s : unchanged) EXPECT_EQ(qv_util::CodificaUTF8(s), s);
}

TEST(QvUtilText, CodificaUTF8MixedAndMalformedInput) {
    // When a sequence turns out to be invalid, just the lead byte is converted and reading goes on
    // behind it. So E0 A0 becomes C3 A0 for the letter, followed by the A0 left as it was.
    struct Case {
        std::string text, want;
    } cases[] = {
        // A Latin-1 letter beside UTF-8 text.
        {"caff\xE8 " + kUtf8E, "caff" + kUtf8E + " " + kUtf8E},
        // A lead byte whose sequence is cut short is a Latin-1 letter after all.
        {"\xE8ra", kUtf8E + "ra"},
        {"\xE0\xA0", "\xC3\xA0\xA0"},
        {"fin\xE8", "fin" + kUtf8E},
        // Overlong and surrogate forms are not valid UTF-8: the letter byte is converted.
        {"\xE0\x80\x80", "\xC3\xA0\x80\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(qv_util::CodificaUTF8(c.text), c.want);
}

// ---- texts ----

TEST(QvUtilTesti, SingolaRigaPlacesByAlignmentInTheAppFont) {
    AppWorld w;
    App& app = w.start();
    // The object is placed by its centre, so aligning left at 100 means a centre of 122 and
    // aligning right one of 78. An empty alignment counts as "center".
    struct Case {
        const char* align;
        double x;
    } cases[] = {
        {"center", 100},
        {"left", 100 + 2 * kCharW},
        {"right", 100 - 2 * kCharW},
        {"", 100},
    };
    for (const auto& c : cases) {
        auto t = qv_util::testoSingolaRiga(app, "abcd", "Arial", 100, 200, Colour{255, 0, 0.5},
                                           c.align, kSize);
        EXPECT_DOUBLE_EQ(t->x, c.x) << c.align;
        // The text sits 25 above the y asked for, 200 here. testoMultiriga applies the same shift
        // to its lines.
        EXPECT_DOUBLE_EQ(t->y, 175) << c.align;
        // The font name passed in, "Arial", has no effect: the app's own font is used.
        EXPECT_EQ(t->font(), app.stato.font);
        EXPECT_EQ(t->fontSize(), kSize);
        // A part of 255 is read as 1, while fractions such as 0.5 pass through, so both ways of
        // writing a colour can be mixed.
        EXPECT_EQ(t->colour.r, 1) << "255 means full";
        EXPECT_EQ(t->colour.g, 0);
        EXPECT_EQ(t->colour.b, 0.5);
        // The text comes back without a parent, and the caller has to insert it where it belongs.
        EXPECT_EQ(t->parent(), nullptr);
    }
    auto accented = qv_util::testoSingolaRiga(app, "Pi\xF9", "", 0, 0, {}, "center", kSize);
    EXPECT_EQ(accented->text(), "Pi\xC3\xB9");
}

struct Wrap {
    const char* text;
    double width;
    std::vector<std::string> lines;
};

TEST(QvUtilTesti, MultirigaWrapsAtTheWidth) {
    AppWorld w;
    App& app = w.start();
    // 100 units hold 9 characters.
    const Wrap cases[] = {
        {"uno due tre quattro cinque", 100, {"uno due", "tre", "quattro", "cinque"}},
        {"uno due tre", 1000, {"uno due tre"}},
        {"abcdefghi abc", 100, {"abcdefghi", "abc"}},
        {"", 100, {""}},
        // A word wider than the width stands alone on its line.
        {"a supercalifragilistico b c", 100, {"a", "supercalifragilistico", "b c"}},
        {"supercalifragilistico a b", 100, {"supercalifragilistico", "a b"}},
        {"ab supercalifragilistico", 100, {"ab", "supercalifragilistico"}},
        {"lunghissimaparola altrettantolunga", 100, {"lunghissimaparola", "altrettantolunga"}},
    };
    for (const auto& c : cases) {
        auto g = qv_util::testoMultiriga(app, c.text, "", 50, 300, c.width, {1, 1, 1}, "center", "",
                                         kSize, 30);
        // "uno due" is 77 wide and fits into 100, but adding " tre" makes 121 and starts a new
        // line. Nine characters, 99 wide, still fit. An empty text gives one empty line and not an
        // empty group.
        EXPECT_EQ(texts(*g), c.lines) << c.text;
        for (std::size_t i = 0; i < g->numChildren(); ++i) {
            const auto& line = *g->children()[i];
            // Lines are 30 apart, counted from the y asked for with the usual 25 taken off: 275,
            // 305, 335 and so on.
            EXPECT_DOUBLE_EQ(line.y, 300 + 30.0 * static_cast<double>(i) - 25) << c.text;
            EXPECT_DOUBLE_EQ(line.x, 50) << c.text;
            // Only a line of one word may be wider than the width.
            if (static_cast<const Text&>(line).text().find(' ') != std::string::npos) {
                EXPECT_LE(line.size().w, c.width) << c.text;
            }
        }
        // With an empty anchor the group itself is not moved; the lines carry the whole position.
        EXPECT_DOUBLE_EQ(g->y, 0);
    }
}

TEST(QvUtilTesti, MultirigaAlignsEveryLine) {
    AppWorld w;
    App& app = w.start();
    for (const char* align : {"left", "right", "center"}) {
        auto g = qv_util::testoMultiriga(app, "uno due tre quattro", "", 400, 0, 100, {1, 1, 1},
                                         align, "", kSize, 30);
        ASSERT_EQ(texts(*g), (std::vector<std::string>{"uno due", "tre", "quattro"}));
        for (const auto& c : g->children()) {
            // Each line is shifted by half of its own width and not by that of the widest. "uno
            // due" is 77 wide, so its centre goes to 438.5 on the left and 361.5 on the right,
            // while "tre" goes to 416.5 and 383.5.
            const double half = c->size().w / 2;
            double want = 400;
            if (std::string(align) == "left") want += half;
            if (std::string(align) == "right") want -= half;
            EXPECT_DOUBLE_EQ(c->x, want) << align << " " << static_cast<Text&>(*c).text();
        }
    }
}

TEST(QvUtilTesti, MultirigaAnchorMovesTheGroup) {
    AppWorld w;
    App& app = w.start();
    // Two lines 30 apart, each 24 high: the group is 54 high.
    const double h = 30 + kLineH;
    // With a height of 54 the group moves to 10, -17 and -44 for top, middle and bottom. Half the
    // font size is added in these three cases, while "baseline" leaves the group at 0.
    struct Case {
        const char* anchor;
        double y;
    } cases[] = {
        {"top", kSize / 2},
        {"middle", kSize / 2 - h / 2},
        {"bottom", kSize / 2 - h},
        {"baseline", 0},
    };
    for (const auto& c : cases) {
        auto g = qv_util::testoMultiriga(app, "uno due tre", "", 0, 0, 100, {1, 1, 1}, "center",
                                         c.anchor, kSize, 30);
        ASSERT_EQ(g->numChildren(), 2u);
        EXPECT_DOUBLE_EQ(g->y, c.y) << c.anchor;
    }
}

TEST(QvUtilTesti, MultirigaConvertsLatin1BeforeWrapping) {
    AppWorld w;
    App& app = w.start();
    // "perché è" is 8 characters and fits; "qui" goes on the next line.
    auto g = qv_util::testoMultiriga(app, "perch\xE9 \xE8 qui", "", 0, 0, 100, {1, 1, 1}, "center",
                                     "", kSize, 30);
    // Widths count characters and not bytes: the first line has 8 characters, 88 wide, but 10
    // bytes in UTF-8, which would be 110 and would break it in two.
    EXPECT_EQ(texts(*g), (std::vector<std::string>{"perch\xC3\xA9 \xC3\xA8", "qui"}));
    for (const auto& c : g->children()) EXPECT_EQ(static_cast<Text&>(*c).font(), app.stato.font);
}

// ---- digit images ----

std::vector<double> xs(const Group& g) {
    std::vector<double> out;
    for (const auto& c : g.children()) out.push_back(c->x);
    return out;
}

TEST(CreaNumero, PlacesOneImagePerCharacterByAlignment) {
    AppWorld w;
    App& app = w.start();
    // With two cells of 20, -1 makes the number end at 0, so the centres are -30 and -10, and 0
    // centres it. Other values put the first picture's centre, not its edge, on 0; that is why 1
    // and 7 agree.
    struct Case {
        int align;
        std::vector<double> x;
    } cases[] = {
        {-1, {-30, -10}},
        {0, {-10, 10}},
        {1, {0, 20}},
        {7, {0, 20}},
    };
    for (const auto& c : cases) {
        auto g = creaNumero(app, "12", "tipo2", c.align, 20);
        EXPECT_EQ(xs(*g), c.x) << c.align;
        for (const auto& img : g->children()) EXPECT_EQ(img->y, 0);
    }
    // Three cells of 30 take up 90, so the first centre is -90 + 15 = -75.
    auto three = creaNumero(app, "3/9", "tipo3", -1, 30);
    EXPECT_EQ(xs(*three), (std::vector<double>{-75, -45, -15})) << "last cell ends at 0";
    EXPECT_EQ(creaNumero(app, "", "tipo1", 0, 20)->numChildren(), 0u);
}

TEST(CreaNumero, ImagePathsFollowTheCodeTable) {
    AppWorld w;
    App& app = w.start();
    auto g = creaNumero(app, "0123456789/:+. ptx", "tipo4", 1, 10);
    // One code for each character of the string above, in the same order. Digits map to their own
    // number, the full stop and the space both to 0014, and x to a code that is not a number.
    const char* codes[] = {"0000", "0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008",
                           "0009", "0011", "0012", "0013", "0014", "0014", "0015", "0016", "000x"};
    ASSERT_EQ(g->numChildren(), std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const auto& img = static_cast<const Image&>(*g->children()[i]);
        EXPECT_EQ(img.path(), std::string("image/numeri/tipo4/numero_") + codes[i] + ".png");
    }
    // The group is a temporary that is gone after this statement. Declaring dot with plain auto
    // copies the image, so its path can still be read below.
    auto dot = static_cast<const Image&>(*creaNumero(app, ".", "tipo2", 1, 10)->children()[0]);
    auto space = static_cast<const Image&>(*creaNumero(app, " ", "tipo2", 1, 10)->children()[0]);
    EXPECT_EQ(dot.path(), space.path()) << "a space and a full stop share one picture";
}

// ---- one-shot page button ----

struct TastizzaTest : ::testing::Test {
    AppWorld w;
    App* app = nullptr;
    // Holds the button's listener. Being declared after the world, it is destroyed before it, so
    // the listener is released while the stage still exists.
    Scope owner;
    std::shared_ptr<Rect> button;

    void SetUp() override {
        app = &w.start();
        button = w.hp->stage.newRect(200, 80, Colour{1, 1, 1});
        button->x = 300;
        button->y = 300;
        w.hp->stage.root().insert(button);
        qv_util::tastizza(*app, owner, button, "classifica", 100, 40);
        // Drops the sounds of the start, so that a later empty list shows that the button made
        // none.
        w.hp->audio.takeNew();
    }
    void touch(TouchPhase phase, double x = 300, double y = 300) { w.hp->stage.touch(phase, x, y); }
    void press() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
};

TEST_F(TastizzaTest, IgnoredWhileInPausaThenWorksOnce) {
    app->stato.inpausa = true;
    // A press during a pause must not use up the button's single turn, which is why the listener
    // is checked before the pause is lifted.
    press();
    w.advanceTo(200);
    EXPECT_NE(app->pages.paginaRichiesta(), "classifica");
    EXPECT_EQ(button->xScale, 1) << "no press animation while paused";
    EXPECT_TRUE(button->hasTouchListeners());

    app->stato.inpausa = false;
    press();
    EXPECT_EQ(app->pages.paginaRichiesta(), "classifica");
    // The listener goes as soon as the press is accepted and not at the swap, so a second tap
    // during the wipe cannot ask for the page again.
    EXPECT_FALSE(button->hasTouchListeners()) << "works once";
    // The press comes at 200 ms, so the swap falls at 1501.
    w.advanceTo(1600);
    EXPECT_EQ(app->pages.paginaCorrente(), "classifica");
}

TEST_F(TastizzaTest, PressAnimatesWithoutGroupOrSound) {
    w.advanceTo(100);
    touch(TouchPhase::Began);
    EXPECT_NE(app->pages.paginaRichiesta(), "classifica") << "nothing before the touch ends";
    // The tweens have no group: cancelling the buttons' group leaves them running.
    app->ctrans.cancelGroup("animGroupMoveConf");
    // Down from 101 to 251 ms, up from 250 ms: the last frame before the way back.
    w.advanceTo(250);
    EXPECT_NEAR(button->xScale, 0.9, 1e-3);
    EXPECT_NEAR(button->yScale, 0.9, 1e-3);
    // The way back starts at 250 ms and takes 150, so by 401 the button has its full size again.
    w.advanceTo(100 + 301);
    EXPECT_NEAR(button->xScale, 1, 1e-9);
    EXPECT_TRUE(w.hp->audio.takeNew().empty()) << "tastizza buttons play no click";
}

TEST_F(TastizzaTest, OnlyATouchEndingOnTheButtonCounts) {
    touch(TouchPhase::Began);
    // The point (700, 500) is off the button. The press is dropped, but the button keeps its
    // listener and can be tried again.
    touch(TouchPhase::Ended, 700, 500);  // released elsewhere
    EXPECT_NE(app->pages.paginaRichiesta(), "classifica");
    EXPECT_TRUE(button->hasTouchListeners());
}

TEST_F(TastizzaTest, OwnerTeardownDropsTheListener) {
    // Clearing the owner is what a page does for its buttons when it goes away; the button object
    // itself stays on the stage here, and touching it must do nothing.
    owner.clear();
    EXPECT_FALSE(button->hasTouchListeners());
    press();
    EXPECT_NE(app->pages.paginaRichiesta(), "classifica");
}

}  // namespace
}  // namespace tizzo
