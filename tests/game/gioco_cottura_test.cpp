/*
 * Drives a simulated game through touches and clock steps to check how a piece of meat cooks: when
 * it is laid, how its frame count turns into picture opacity, cursor position and doneness, and
 * what happens when it comes off. Each test builds a MondoGioco and starts a challenge from a text
 * record, so the order is known in advance. It then advances to kPronto and puts a cut on the
 * grill. Time moves by explicit steps, so a test has to wait out an animation or delay before it
 * checks the result.
 */
#include <gtest/gtest.h>

#include "game/regole/gioco_regole.h"
#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

// The station answers touches 3000 ms after the page is built.
constexpr double kPronto = 3000;

// The number before the second 'a' is the length of the game in seconds: 120 leaves ample room for
// a full cooking of 601 frames, about 10 s.
std::string testoSfida(const std::string& record) {
    return "10a120a" + record;
}

// Works the degree out from the opacities on screen, child 1 being the cooked picture and child 2
// the burnt one, so it tests what the player sees. The casts are unchecked: carneOggetto must hold
// a Group with at least three children.
int gradoMostrato(const Gioco& g) {
    auto pezzo = std::static_pointer_cast<Group>(g.oggetti().carneOggetto);
    const auto& figure = pezzo->children();
    return gradoCottura(figure[1]->alpha, figure[2]->alpha);
}

// Degrees 1, 2 and 3 cover frames 76 to 224, 226 to 374 and 376 to 524. The frames between them,
// such as 225, belong to no degree and give 0.
struct Finestra {
    int frame;    // frames on the grill when the piece is touched; 601: left alone
    int cottura;  // degree of the order
    int grado;    // degree the piece shows when it comes off
};

TEST(Cottura, DonenessWindowsAtTheirBoundaryFrames) {
    // Frames 225 and 375 appear twice, once for each neighbouring degree, because they must
    // satisfy neither order.
    const Finestra finestre[] = {
        {75, 1, 0},  {76, 1, 1},  {224, 1, 1}, {225, 1, 0}, {225, 2, 0}, {226, 2, 2}, {374, 2, 2},
        {375, 2, 0}, {375, 3, 0}, {376, 3, 3}, {524, 3, 3}, {525, 3, 0}, {601, 3, 0},
    };
    for (const auto& k : finestre) {
        SCOPED_TRACE("frame " + std::to_string(k.frame) + ", degree " + std::to_string(k.cottura));
        MondoGioco m;
        Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, k.cottura)));
        m.a(kPronto);
        m.posaCarne(3);
        if (k.frame <= 600) {
            m.cuociFino(k.frame);
            ASSERT_EQ(g.frameCottura(), k.frame);
            m.tocca("carneOggetto");
        } else {
            // Asks for far more frames than a piece can take, so the count stops at 601 by the
            // game's own doing.
            m.cuociFino(10000);
        }
        EXPECT_EQ(g.frameCottura(), k.frame) << "the piece comes off by itself at 601";
        EXPECT_FALSE(g.oggetti().inCottura);
        EXPECT_TRUE(g.oggetti().cotturaFinita);
        EXPECT_EQ(gradoMostrato(g), k.grado);
        EXPECT_EQ(g.oggetti().cotturaGiusta, k.grado != 0 && k.grado == k.cottura);
        // Nothing keeps counting once it is off.
        m.per(500);
        EXPECT_EQ(g.frameCottura(), k.frame);
    }
}

// The cooked picture fades in over frames 1 to 300 and the burnt one over 301 to 600, while the
// cursor travels 210 units in 600 frames. At frame 450 that gives opacities of 1 and 150/300 =
// 0.5.
TEST(Cottura, CountingStartsWithTheFirstFrameAfterTheLayingAndMovesTheCursor) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, 2)));
    m.a(kPronto);
    m.posaCarne(3);
    const double mx = m.app->stato.middleX;
    auto cotto = std::static_pointer_cast<Group>(g.oggetti().carneOggetto)->children()[1];
    auto bruciato = std::static_pointer_cast<Group>(g.oggetti().carneOggetto)->children()[2];
    EXPECT_DOUBLE_EQ(cotto->alpha, 0);
    m.frame();
    EXPECT_EQ(g.frameCottura(), 1);
    EXPECT_DOUBLE_EQ(cotto->alpha, 1.0 / 300);
    EXPECT_DOUBLE_EQ(m.trova("cursore")->x, mx - 420 + 210.0 / 600);
    m.cuociFino(300);
    EXPECT_DOUBLE_EQ(cotto->alpha, 1);
    EXPECT_DOUBLE_EQ(bruciato->alpha, 0);
    EXPECT_DOUBLE_EQ(m.trova("cursore")->x, mx - 420 + 105);
    m.cuociFino(450);
    EXPECT_DOUBLE_EQ(cotto->alpha, 1) << "the cooked picture stays opaque";
    EXPECT_DOUBLE_EQ(bruciato->alpha, 0.5);
    m.cuociFino(600);
    EXPECT_DOUBLE_EQ(m.trova("cursore")->x, mx - 210);
    EXPECT_TRUE(g.oggetti().inCottura);
}

TEST(Cottura, LayingPlaysTheSoundsAndShowsTheGrillTools) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, 2)));
    m.a(kPronto);
    m.scegliCarne(3);
    const double scelta = m.now();
    EXPECT_EQ(g.partita().secondiInattivo, 0);
    m.per(499);
    EXPECT_FALSE(g.oggetti().inCottura) << "laid 500 ms after the pick";
    m.per(1);
    EXPECT_TRUE(g.oggetti().inCottura);
    EXPECT_FALSE(g.oggetti().carnePosata);
    auto pezzo = m.trova("carneOggetto");
    EXPECT_DOUBLE_EQ(pezzo->x, m.app->stato.middleX - 310);
    EXPECT_DOUBLE_EQ(pezzo->y, 410);
    EXPECT_DOUBLE_EQ(pezzo->xScale, 2);
    // Together with the 340 ms further down this makes 510 ms since the laying, just past the 500
    // ms at which the sizzle starts on channel 3.
    m.per(170);
    EXPECT_TRUE(g.oggetti().carnePosata) << "placed after its 150 ms animation";
    EXPECT_DOUBLE_EQ(pezzo->xScale, 1);
    for (const char* n : {"fumo", "barra", "cursore"}) EXPECT_DOUBLE_EQ(m.trova(n)->alpha, 1) << n;
    EXPECT_EQ(m.suonati("audio/fry_appogg.mp3", scelta + 500), 1);
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3));
    m.per(340);
    EXPECT_EQ(m.w.hp->audio.playingOn(3), "audio/fryLoop.mp3") << "500 ms after the laying";
    m.tocca("carneOggetto");
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3)) << "the sizzling stops when the piece comes off";
    m.per(200);
    for (const char* n : {"fumo", "barra", "cursore"}) EXPECT_DOUBLE_EQ(m.trova(n)->alpha, 0) << n;
}

TEST(Cottura, APieceTakenOffBeforeTheSizzleStartsLeavesNoSizzle) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, 2)));
    m.a(kPronto);
    m.posaCarne(3);
    // 100 ms is well inside the 500 ms before the sizzle; the 2000 ms wait after the touch would
    // expose a start left pending.
    m.per(100);
    m.tocca("carneOggetto");
    EXPECT_TRUE(g.oggetti().cotturaFinita);
    m.per(2000);
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3));
}

TEST(Cottura, AnOrdinaryPieceHopsOntoTheBoardAndStaysThere) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, 2)));
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(300);
    m.tocca("carneOggetto");
    auto pezzo = g.oggetti().carneOggetto;
    m.per(300);
    // The hop is sampled near its peak and not exactly on it, hence the tolerance.
    EXPECT_NEAR(pezzo->xScale, 2, 0.01) << "grows while it hops";
    m.per(320);
    const double mx = m.app->stato.middleX;
    EXPECT_DOUBLE_EQ(pezzo->x, mx + 20);
    EXPECT_DOUBLE_EQ(pezzo->y, 420);
    EXPECT_DOUBLE_EQ(pezzo->xScale, 1);
    EXPECT_DOUBLE_EQ(pezzo->alpha, 1);
    EXPECT_TRUE(pezzo->parent());
    EXPECT_EQ(g.oggetti().carneOggetto, pezzo);
}

// Taking off cut 5 or 7 puts a new group in carneOggetto. The grill piece is therefore held in
// pezzo beforehand, to tell the two apart and to see the old one detached after its fade.
TEST(Cottura, BunCutsEndOnABunPlateAndHideTheBoardUntilTheNextOrder) {
    for (int carne : {5, 7}) {
        SCOPED_TRACE("meat " + std::to_string(carne));
        MondoGioco m;
        Gioco& g = m.avviaSfidato(testoSfida(recordProva(carne, 2)));
        m.a(kPronto);
        m.posaCarne(carne);
        auto pezzo = g.oggetti().carneOggetto;
        m.cuociFino(300);
        m.tocca("carneOggetto");
        auto panino = std::static_pointer_cast<Group>(g.oggetti().carneOggetto);
        ASSERT_NE(panino, pezzo);
        EXPECT_EQ(panino->name, "panino");
        EXPECT_DOUBLE_EQ(panino->x, m.app->stato.middleX);
        EXPECT_DOUBLE_EQ(panino->y, 410);
        auto figura = std::static_pointer_cast<Image>(panino->children()[1]);
        EXPECT_EQ(figura->path(), carne == 5 ? "image/gioco/cibi_crudi/gioco_cibo0017.png"
                                             : "image/gioco/cibi_crudi/gioco_cibo0018.png");
        EXPECT_TRUE(g.oggetti().carnePosata);
        EXPECT_TRUE(g.oggetti().cotturaGiusta);
        m.per(700);
        EXPECT_DOUBLE_EQ(panino->xScale, 1);
        EXPECT_DOUBLE_EQ(panino->alpha, 1);
        EXPECT_DOUBLE_EQ(m.trova("tagliere")->alpha, 0);
        EXPECT_FALSE(pezzo->parent()) << "the grill piece is gone once faded";
        EXPECT_EQ(g.giudizioOrdine().colpi, 2) << "meat and doneness";

        m.esegui([&] { g.servi(); });
        m.per(2100);
        EXPECT_DOUBLE_EQ(m.trova("tagliere")->alpha, 1) << "the next order shows the board";
    }
}

// The touches refused by the lock or the pause are made again once that guard is lifted, which
// shows that the guard, not a missed touch, caused the refusal.
TEST(Cottura, TheGrillZoneAndThePieceObeyTheirGuards) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(testoSfida(recordProva(3, 2)));
    auto& st = m.app->stato;
    m.a(kPronto - 10);
    m.tocca("fiamma");
    EXPECT_FALSE(g.partita().tendinaAperta) << "still locked while the order arrives";
    m.a(kPronto);
    EXPECT_FALSE(g.partita().bloccoCambio);
    st.inpausa = true;
    m.tocca("fiamma");
    EXPECT_FALSE(g.partita().tendinaAperta) << "paused";
    st.inpausa = false;
    const double aperta = m.now();
    m.tocca("fiamma");
    EXPECT_TRUE(g.partita().tendinaAperta);
    m.per(10);
    EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", aperta), 1);
    m.per(1000);
    m.tocca(375, 300);
    EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", aperta), 1) << "the grill takes one cut";

    m.tocca("scelta1_3");
    // 700 ms covers the 500 ms from pick to laying and the 150 ms animation.
    m.per(700);
    ASSERT_TRUE(g.oggetti().inCottura);
    st.inpausa = true;
    m.tocca("carneOggetto");
    EXPECT_FALSE(g.oggetti().cotturaFinita) << "paused";
    st.inpausa = false;
    m.tocca("carneOggetto");
    EXPECT_TRUE(g.oggetti().cotturaFinita);
    m.tocca("fiamma");
    EXPECT_FALSE(g.partita().tendinaAperta) << "no second cut in a classic order";
}

}  // namespace
}  // namespace tizzo
