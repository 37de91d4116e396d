/*
 * Tests the leaderboard from the parsed answer up to the page on screen. Entries are first read
 * out of XML into rows, with zero scores, missing parts and oversized answers tried; then come the
 * rank-to-height rule and the scrolling arithmetic, stepped frame by frame. The page tests run the
 * headless app against a scripted service, where BoardWorld sets the user and the reply before
 * opening the page, because the page sends its request as it is built. They then look up rows by
 * name and compare their positions before and after a drag or a wheel turn.
 */
#include <gtest/gtest.h>

#include <string>

#include "leaderboard/classifica_page.h"
#include "leaderboard/lista_classifica.h"
#include "leaderboard/scorrimento_classifica.h"
#include "leaderboard/voci_classifica.h"
#include "support/http_scriptato.h"

namespace tizzo {
namespace {

// A general-board entry in the service's layout: id, nickname, rank, score.
std::string voce(const std::string& nick, int rank, const std::string& score) {
    return "<v><i>x</i><n>" + nick + "</n><r>" + std::to_string(rank) + "</r><s>" + score +
           "</s></v>";
}

// A text that doesn't parse is reported as a failure, but an empty answer is returned so that the
// caller never dereferences an empty optional.
RispostaServizio risposta(const std::string& xml) {
    auto r = parseRisposta(xml);
    EXPECT_TRUE(r) << xml;
    return r ? *r : RispostaServizio{};
}

TEST(VociClassifica, ZeroScoresLeftOutAndOwnEntryKeptWhateverItsScore) {
    // The user's own entry stands after the list, not in it, so the zero filter that drops "zero"
    // doesn't reach "io".
    auto r = risposta("<a><l>" + voce("anna", 1, "900") + voce("zero", 2, "0") +
                      voce("bruno", 3, "00") + "</l>" + voce("io", 41, "0") + "</a>");
    auto righe = righeClassifica(r);
    ASSERT_EQ(righe.size(), 2u);
    EXPECT_EQ(righe[0].nick, "anna");
    // Only the exact text "0" is a zero score.
    EXPECT_EQ(righe[1].score, "00");
    auto mia = propriaClassifica(r);
    ASSERT_TRUE(mia);
    EXPECT_EQ(mia->nick, "io");
    EXPECT_EQ(mia->rank, "41");
    EXPECT_EQ(mia->score, "0");
}

TEST(VociClassifica, ChallengeBoardReadsSevenValuesAndFiltersOnTheRankingValue) {
    // The values come in the order r, i, n, a, b, c, p, and p alone decides: "nulla" has 1 in both
    // a and c but is dropped for its p of 0. The own entry is kept with the same 0.
    auto r = risposta(
        "<a><l><v><r>1</r><i>7</i><n>anna</n><a>10</a><b>8</b><c>2</c><p>24</p></v>"
        "<v><r>2</r><i>8</i><n>nulla</n><a>1</a><b>0</b><c>1</c><p>0</p></v></l>"
        "<v><r>5</r><i>9</i><n>io</n><a>3</a><b>1</b><c>2</c><p>0</p></v></a>");
    auto righe = righeClassificaSfide(r);
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(righe[0].nick, "anna");
    EXPECT_EQ(righe[0].cifra1, "10");
    EXPECT_EQ(righe[0].cifra3, "2");
    EXPECT_EQ(righe[0].valore, "24");
    auto mia = propriaClassificaSfide(r);
    ASSERT_TRUE(mia);
    EXPECT_EQ(mia->rank, "5");
}

TEST(VociClassifica, AnswersWithoutListOrOwnEntry) {
    // An own entry without any values counts as none, just like one that is absent, and bare text
    // in place of elements must not be taken for a row.
    for (const char* xml : {"<a/>", "<a><l/></a>", "<a><l/><v/></a>", "<a>oops</a>"}) {
        auto r = risposta(xml);
        EXPECT_TRUE(righeClassifica(r).empty()) << xml;
        EXPECT_FALSE(propriaClassifica(r)) << xml;
        EXPECT_FALSE(propriaClassificaSfide(r)) << xml;
    }
}

TEST(VociClassifica, OnlyTheFirstHundredEntriesOfAnAnswerAreRead) {
    // A hostile or broken service sends far more than the hundred a board holds.
    std::string generale = "<a><l>", sfide = "<a><l>";
    for (int k = 1; k <= 100000; ++k) {
        generale += voce("g" + std::to_string(k), k, "5");
        sfide += "<v><r>" + std::to_string(k) +
                 "</r><i>1</i><n>s</n><a>1</a><b>1</b><c>1</c><p>3</p></v>";
    }
    auto r = risposta(generale + "</l></a>");
    auto righe = righeClassifica(r);
    // Ranks equal positions in this answer, so a last rank of 100 shows that the first hundred
    // were kept and not some other hundred.
    ASSERT_EQ(righe.size(), kVociMassime);
    EXPECT_EQ(righe.front().rank, "1");
    EXPECT_EQ(righe.back().rank, "100");
    auto rs = risposta(sfide + "</l></a>");
    auto righeSfide = righeClassificaSfide(rs);
    ASSERT_EQ(righeSfide.size(), kVociMassime);
    EXPECT_EQ(righeSfide.back().rank, "100");
    // Zero entries among the first hundred still count towards it.
    auto conZeri = risposta("<a><l>" + voce("zero", 1, "0") + generale.substr(6) + "</l></a>");
    // substr(6) drops the opening `<a><l>` so that a zero entry can go in front. The hundred read
    // are then that entry and g1 to g99, which leaves 99 rows.
    EXPECT_EQ(righeClassifica(conZeri).size(), kVociMassime - 1);
}

TEST(VociClassifica, RowsStandAtTheLineOfTheirRank) {
    // Rank 1 stands at 200 and each further rank 45 lower, so rank 30 is at 200 + 29 * 45 = 1505.
    // A rank below 1, not wholly numeric or too large for an integer has no line, and its row no
    // place.
    const struct {
        const char* rank;
        std::optional<double> y;
    } cases[] = {
        {"1", 200},           {"2", 245},
        {"30", 1505},         {"0", std::nullopt},
        {"-3", std::nullopt}, {"", std::nullopt},
        {"2a", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(yRigaClassifica(c.rank), c.y) << c.rank;
}

TEST(VociClassifica, LookOfTheGeneralBoard) {
    // A first argument of 0 gives look 1 even with 2 as the second. When the first isn't 0, a
    // second of 2 gives 3, while 1 and 0 give 2.
    EXPECT_EQ(aspettoClassifica(0, 2), 1);
    EXPECT_EQ(aspettoClassifica(3, 2), 3);
    EXPECT_EQ(aspettoClassifica(3, 1), 2);
    EXPECT_EQ(aspettoClassifica(1, 0), 2);
}

TEST(ScorrimentoClassifica, APushDecaysOnePixelAFrameWithinBounds) {
    ScorrimentoClassifica s;
    // 1350 is thirty lines of 45. The list's lowest position turns out to be -1050 below, so 300
    // of it always stays in the window.
    s.setAltezzaContenuto(1350);
    s.touch(TouchPhase::Began, 400);
    s.touch(TouchPhase::Moved, 300);  // −100, clamped to −30
    EXPECT_EQ(s.velocita(), -30);
    s.touch(TouchPhase::Ended, 300);
    // Each frame loses one pixel of speed first, then moves.
    double atteso = 0;
    for (int k = 1; k <= 30; ++k) {
        s.step();
        atteso += -(30 - k);
        EXPECT_EQ(s.y(), atteso) << "frame " << k;
    }
    EXPECT_EQ(s.velocita(), 0);
    // The speed drops before the move, so a push of 30 travels 29 + 28 + … + 1 = 435 and not 465.
    // The drag itself moves nothing: the position is still 0 before the first step.
    EXPECT_EQ(s.y(), -435);
    // Pushed on downwards, the list stops at its last row.
    for (int i = 0; i < 10; ++i) {
        // One push carries at most 435, so ten of them ask for far more than the 615 left. Forty
        // steps let each push die out before the next.
        s.touch(TouchPhase::Began, 600);
        s.touch(TouchPhase::Moved, 500);
        for (int k = 0; k < 40; ++k) s.step();
    }
    EXPECT_EQ(s.y(), -1050);
    for (int i = 0; i < 10; ++i) {
        s.touch(TouchPhase::Began, 0);
        s.touch(TouchPhase::Moved, 500);
        for (int k = 0; k < 40; ++k) s.step();
    }
    EXPECT_EQ(s.y(), 0);
}

TEST(ScorrimentoClassifica, ContentThatFitsTheWindowNeverMoves) {
    ScorrimentoClassifica s;
    s.setAltezzaContenuto(300);
    s.touch(TouchPhase::Began, 400);
    // In longer content this push of 20 would travel 190; here the content is as high as the
    // window, so both bounds are 0.
    s.touch(TouchPhase::Moved, 380);
    for (int k = 0; k < 30; ++k) s.step();
    EXPECT_EQ(s.y(), 0);
}

TEST(ListaClassifica, TheScrolledSpanIsThatOfAllTheRowsWhateverTheirOrder) {
    testing::ServiceWorld w;
    w.start();
    auto& app = *w.app;
    auto parent = app.stage.newGroup();
    ListaClassifica lista(app, *parent, 255, 658, 760);
    // Rows of two heights, added out of rank order, a later rank first.
    const int ranks[] = {7, 3, 12, 5, 9, 4};
    // Rank 12 is both the lowest and the tallest row but is added third, so a span taken from the
    // row added last would come out too short.
    for (int r : ranks) {
        auto riga = app.stage.newGroup();
        riga->insert(app.stage.newRect(700, r == 12 ? 40 : 30, Colour{}));
        lista.aggiungi(riga, 200 + (r - 1) * 45.0);
    }
    EXPECT_EQ(lista.righe(), 6u);
    // From the first line's top (177.5) to the last row's bottom (695 + 20).
    EXPECT_EQ(lista.scorrimento().altezzaContenuto(), 715 - 177.5);
}

// The page on the headless app, its board request answered by a scripted service.
struct BoardWorld {
    testing::ServiceWorld w;
    // The body given for board requests; the word "offline" in its place makes the request fail
    // instead.
    std::string corpo;

    BoardWorld(const std::string& pagina, const std::string& userId, std::string answer)
        : corpo(std::move(answer)) {
        w.start();
        w.app->stato.user_id = userId;
        // The handler captures this and reads corpo at each request, so the object has to stay
        // where it was built for as long as the app runs. Requests other than the board's get no
        // answer.
        w.http->rispondi = [this](const HttpRequest& r) -> std::optional<std::string> {
            if (r.url.find("classifica") == std::string::npos || corpo == "offline")
                return std::nullopt;
            return corpo;
        };
        w.goTo(pagina);
    }
    std::shared_ptr<DisplayObject> find(const std::string& name) { return w.find(name); }
};

// Scores are 7 times the rank and so never 0, which means that none of the thirty rows is filtered
// out.
std::string trentaVoci() {
    std::string l;
    // In reverse order: the rows still stand by rank.
    for (int k = 30; k >= 1; --k) l += voce("gioc" + std::to_string(k), k, std::to_string(k * 7));
    return l;
}

TEST(PaginaClassifica, ThirtyRowsByRankAndTheOwnEntryOnItsLine) {
    BoardWorld b("classifica", "42",
                 "<a><l>" + trentaVoci() + "</l>" + voce("io", 77, "0") + "</a>");
    EXPECT_EQ(b.w.app->stato.paginaAperta, "classifica");
    // Exactly one request may go out, with concorso=0 for the general board.
    EXPECT_EQ(b.w.http->indirizzi("servizio_getclassifica_v3.aspx?n=30&id=42&concorso=0").size(),
              1u);
    auto r1 = b.find("classifica_riga_1"), r30 = b.find("classifica_riga_30");
    ASSERT_TRUE(r1 && r30);
    EXPECT_EQ(r30->localToContent(0, 0).y - r1->localToContent(0, 0).y, 29 * 45);
    auto mia = b.find("classifica_propria");
    ASSERT_TRUE(mia);
    EXPECT_TRUE(mia->effectivelyVisible());
    EXPECT_EQ(b.find("classifica_vuota"), nullptr);

    // A drag up pushes the list; the own line stays where it was.
    const double y0 = r1->localToContent(0, 0).y, mioY = mia->localToContent(0, 0).y;
    // The finger moves up by 20, which is under the limit of 30, so the push keeps its full speed.
    b.w.hp->stage.touch(TouchPhase::Began, 658, 500);
    b.w.hp->stage.touch(TouchPhase::Moved, 658, 480);
    b.w.hp->stage.touch(TouchPhase::Ended, 658, 480);
    b.w.advanceBy(1000);
    // 19 + 18 + … + 1 = 190 is the whole way of a push of 20, which loses one pixel of speed
    // before it first moves.
    EXPECT_EQ(r1->localToContent(0, 0).y, y0 - (19 + 18 + 17 + 16 + 15 + 14 + 13 + 12 + 11 + 10 +
                                                9 + 8 + 7 + 6 + 5 + 4 + 3 + 2 + 1));
    EXPECT_EQ(mia->localToContent(0, 0).y, mioY);
}

TEST(PaginaClassifica, ALongAnswerFillsTheListWithItsFirstHundredRows) {
    std::string l;
    for (int k = 1; k <= 5000; ++k) l += voce("g" + std::to_string(k), k, "9");
    BoardWorld b("classifica", "42", "<a><l>" + l + "</l>" + voce("io", 77, "1") + "</a>");
    auto r1 = b.find("classifica_riga_1"), r100 = b.find("classifica_riga_100");
    ASSERT_TRUE(r1 && r100);
    EXPECT_EQ(b.find("classifica_riga_101"), nullptr);
    EXPECT_EQ(r100->localToContent(0, 0).y - r1->localToContent(0, 0).y, 99 * 45);
    // Counting the children of the rows' parent shows that the other 4900 entries were not built
    // as unnamed or hidden objects either.
    EXPECT_EQ(r100->parent()->numChildren(), kVociMassime);
}

// The desktop's wheel scrolls the board as a flick would: down towards the last rank, and
// back up no further than the first.
TEST(PaginaClassifica, TheMouseWheelScrollsTheBoardWithinItsEnds) {
    BoardWorld b("classifica", "42", "<a><l>" + trentaVoci() + "</l></a>");
    auto r1 = b.find("classifica_riga_1");
    ASSERT_TRUE(r1);
    const double y0 = r1->localToContent(0, 0).y;
    // One notch down acts as a push of 15, and the call returns true because the page took the
    // wheel.
    EXPECT_TRUE(b.w.hp->loop.dispatchWheel({658, 400, -1}));
    b.w.advanceBy(1000);
    // Decay first, then the move: 14 + 13 + … + 1.
    EXPECT_EQ(r1->localToContent(0, 0).y, y0 - 105);
    // The list is 105 from its start, so three notches back must not carry it beyond y0.
    b.w.hp->loop.dispatchWheel({658, 400, 3});
    b.w.advanceBy(1000);
    EXPECT_EQ(r1->localToContent(0, 0).y, y0) << "the top stops the list";
    b.w.app->stato.inpausa = true;
    EXPECT_FALSE(b.w.hp->loop.dispatchWheel({658, 400, -1})) << "a paused page takes no wheel";
}

TEST(PaginaClassifica, EmptyBoardAndMissingOwnEntryAreSaid) {
    // The list is there but empty, which is a valid answer; a failed call, tested at the end,
    // shows no such notice.
    BoardWorld b("classifica_sfide", "42", "<a><l/></a>");
    EXPECT_EQ(b.w.http->indirizzi("servizio_getclassificasfide.aspx?n=30&id=42").size(), 1u);
    EXPECT_NE(b.find("classifica_vuota"), nullptr);
    // Without an own entry the same name belongs to a plain text object. The cast gives null for
    // another kind of object, hence the check before its text is read.
    auto mia = std::dynamic_pointer_cast<Text>(b.find("classifica_propria"));
    ASSERT_TRUE(mia);
    EXPECT_EQ(mia->text(), "Non sei ancora in classifica");
}

TEST(PaginaClassifica, AnAnswerAfterThePageIsGoneIsDropped) {
    testing::ServiceWorld w;
    w.start();
    w.app->stato.user_id = "5";
    // Sent when the page is built (1301 ms), answered 3000 ms later: the page is gone by then.
    w.http->ritardoMs = 3000;
    // If this answer were delivered it would create a row for rank 1, so the absence of that row
    // at the end means something.
    w.http->rispondi = [](const HttpRequest&) -> std::optional<std::string> {
        return "<a><l>" + voce("anna", 1, "5") + "</l></a>";
    };
    w.goTo("classifica_sfide");
    w.run([&] { w.app->pages.cambioSchermata("home"); });
    w.advanceBy(5000);
    EXPECT_EQ(w.app->pages.paginaCorrente(), "home");
    EXPECT_EQ(w.http->indirizzi("servizio_getclassificasfide.aspx").size(), 1u);
    // The request was sent once, as checked above, but its answer must not be handed over even
    // though 5000 ms outlast the delay of 3000.
    for (const auto& u : w.http->indirizziConsegnati)
        EXPECT_EQ(u.find("servizio_getclassificasfide.aspx"), std::string::npos);
    EXPECT_EQ(w.app->stage.find("classifica_riga_1"), nullptr);
}

TEST(PaginaClassifica, ContestBoardAsksForTheRunningContest) {
    testing::ServiceWorld w;
    w.start();
    w.app->stato.user_id = "5";
    // With 1 here the same page asks for a contest's board, and concorso takes the running
    // contest's number, 12, in place of 0.
    w.app->stato.qualeClassifica = 1;
    w.app->stato.nConcorsoAttivo = 12;
    w.goTo("classifica");
    EXPECT_EQ(w.http->indirizzi("servizio_getclassifica_v3.aspx?n=30&id=5&concorso=12").size(), 1u);
}

TEST(PaginaClassifica, WithoutAccountNoOwnLineAndAFailedCallShowsNoRows) {
    {
        // The answer does hold an own entry, so it is the empty user id that keeps the line away.
        // The braces end this app before the next one starts.
        BoardWorld b("classifica", "",
                     "<a><l>" + voce("anna", 1, "5") + "</l>" + voce("io", 9, "1") + "</a>");
        EXPECT_NE(b.find("classifica_riga_1"), nullptr);
        EXPECT_EQ(b.find("classifica_propria"), nullptr);
    }
    {
        BoardWorld b("classifica", "42", "offline");
        // A failed call shows neither the own line nor the notice of an empty board, so that a
        // lost connection isn't passed off as an empty ranking.
        EXPECT_EQ(b.find("classifica_propria"), nullptr);
        EXPECT_EQ(b.find("classifica_vuota"), nullptr);
    }
}

}  // namespace
}  // namespace tizzo
