#include <gtest/gtest.h>

#include "challenge/ruota_livello.h"
#include "challenge/scorrimento_sfida.h"
#include "challenge/sfide_dati.h"

namespace tizzo {
namespace {

TEST(EsitoPassata, ResultRuleForEitherSide) {
    const struct {
        const char* io;  // the player looking at the row
        const char *s1, *s2, *abbandono;
        bool vinta;
        const char* avversario;
    } cases[] = {
        // As player 1 ("7").
        {"7", "500", "400", "", true, "bea"},
        {"7", "400", "400", "0", true, "bea"},  // a draw is won
        {"7", "300", "400", "", false, "bea"},
        {"7", "900", "100", "1", false, "bea"},  // the player left
        {"7", "100", "900", "2", true, "bea"},   // the opponent left
        // As player 2 ("8").
        {"8", "400", "500", "", true, "ale"},
        {"8", "400", "400", "", true, "ale"},
        {"8", "500", "400", "", false, "ale"},
        {"8", "100", "900", "1", false, "ale"},
        {"8", "900", "100", "2", true, "ale"},
        // Scores compare as numbers, not as texts.
        {"7", "90", "100", "", false, "bea"},
        {"8", "1000", "999", "x", false, "ale"},
    };
    for (const auto& c : cases) {
        SfidaConclusa s{"7", "8", "ale", "bea", c.s1, c.s2, c.abbandono, "False"};
        auto e = esitoPassata(s, c.io);
        EXPECT_EQ(e.vinta, c.vinta) << c.io << " " << c.s1 << "-" << c.s2 << " " << c.abbandono;
        EXPECT_EQ(e.frame, c.vinta ? 1 : 2);
        EXPECT_EQ(e.nickAvversario, c.avversario);
        EXPECT_EQ(e.idAvversario, std::string(c.io) == "7" ? "8" : "7");
    }
}

TEST(SfideDati, ListsReadByPositionReceivedBeforeSent) {
    auto a = parseRisposta(
        "<a><ok>True</ok>"
        "<inviate><s><a>20</a><b>zara</b><c/><d/><e>101</e><f>3a120a1</f></s></inviate>"
        "<ricevute><s><a>30</a><b>yuri</b><c/><d/><e>102</e><f>cfg2</f></s>"
        "<s><a>31</a><b>ugo</b><c/><d/><e>103</e><f>cfg3</f></s></ricevute></a>");
    ASSERT_TRUE(a);
    auto righe = righeAttive(leggiSfideInCorso(a->figlio(3)), leggiSfideInCorso(a->figlio(2)));
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[0].sfida.idSfida, "102");
    EXPECT_TRUE(righe[0].ricevuta);
    EXPECT_EQ(righe[1].sfida.nickAvversario, "ugo");
    EXPECT_EQ(righe[2].sfida.config, "3a120a1");
    EXPECT_FALSE(righe[2].ricevuta);
    EXPECT_TRUE(leggiSfideInCorso(a->figlio(9)).empty());
}

TEST(ScorrimentoSfida, FollowsTheFingerThenGlidesAndStopsAtItsBounds) {
    ScorrimentoSfida s;
    // Ten rows (700) in a window of 475 whose top stands at 112.5.
    s.reset(112.5, 475, 692);
    EXPECT_EQ(s.limiteBasso(), 112.5 - (692 - 475) - 25);
    s.touch(TouchPhase::Began, 400, 400);
    s.touch(TouchPhase::Moved, 390, 400);
    EXPECT_EQ(s.y(), 102.5);
    s.touch(TouchPhase::Moved, 370, 400);
    EXPECT_EQ(s.y(), 82.5);
    EXPECT_EQ(s.velocita(), -20);
    s.touch(TouchPhase::Ended, 370, 400);
    // Adds first, then loses a pixel of speed.
    s.step();
    EXPECT_EQ(s.y(), 62.5);
    EXPECT_EQ(s.velocita(), -19);
    for (int k = 0; k < 40; ++k) s.step();
    EXPECT_EQ(s.velocita(), 0);
    EXPECT_EQ(s.y(), 62.5 - 19 * 20 / 2.0);
    // A long drag down is held at the bottom limit; a fast one at a speed of 40.
    s.touch(TouchPhase::Began, 500, 500);
    s.touch(TouchPhase::Moved, 0, 500);
    EXPECT_EQ(s.velocita(), -40);
    EXPECT_EQ(s.y(), s.limiteBasso());
    s.touch(TouchPhase::Began, 0, 0);
    s.touch(TouchPhase::Moved, 900, 0);
    EXPECT_EQ(s.y(), 112.5);
}

TEST(ScorrimentoSfida, AListThatFitsNeitherScrollsNorTakesDrags) {
    ScorrimentoSfida s;
    s.reset(205, 380, 340);
    s.touch(TouchPhase::Began, 300, 300);
    s.touch(TouchPhase::Moved, 200, 300);
    s.step();
    EXPECT_EQ(s.y(), 205);
    EXPECT_EQ(s.velocita(), 0);
}

TEST(RuotaLivello, WrapsBothWaysAndSnapsToTheNearestLowerFirst) {
    RuotaLivello r;
    EXPECT_EQ(r.piuVicino(), 1);
    // Dragged 150 to the right: 10 and 9 wrap round to the left of 1 and stand at equal
    // distance from the centre; the lower number wins.
    r.setOffset(150);
    r.distribuisciNumeri();
    EXPECT_EQ(r.p(10), 50);
    EXPECT_EQ(r.p(9), -50);
    EXPECT_EQ(r.p(1), 150);
    EXPECT_EQ(r.piuVicino(), 9);
    r.setOffset(250);
    r.distribuisciNumeri();
    EXPECT_EQ(r.p(9), 50);
    EXPECT_EQ(r.p(8), -50);
    EXPECT_EQ(r.piuVicino(), 8);
    EXPECT_EQ(r.preparaRedirect(), -700);
    EXPECT_EQ(r.offset(), -750);
    EXPECT_EQ(r.p(8), -50);
    // Far to the left, past 10 and round to 1 again.
    RuotaLivello l;
    for (double o = 0; o >= -1020; o -= 20) {
        l.setOffset(o);
        l.distribuisciNumeri();
    }
    EXPECT_EQ(l.piuVicino(), 1);
    EXPECT_EQ(l.p(1), -20);
    EXPECT_EQ(l.preparaRedirect(), 0);
    EXPECT_EQ(l.offset(), -20);
}

}  // namespace
}  // namespace tizzo
