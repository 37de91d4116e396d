/*
 * Checks what the game does as time passes: the clock that counts down, or up in grill mix, the
 * white flashes before the end, the voices that hurry an idle player and the music's fades. The
 * tests step the virtual clock to just before and exactly on a tick, then read the game's
 * counters, the pictures on screen and the log of played sounds. Clock and idle count advance on
 * the same whole seconds from the page's start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;

// Reads a number on screen as its picture paths, in order. Unlike a filter by kind, the cast
// requires every child to be an image.
std::vector<std::string> cifre(const std::shared_ptr<DisplayObject>& numero) {
    std::vector<std::string> v;
    for (auto& c : std::static_pointer_cast<Group>(numero)->children())
        v.push_back(std::static_pointer_cast<Image>(c)->path());
    return v;
}

std::string cifra(const char* codice) {
    return std::string("image/numeri/tipo3/numero_") + codice + ".png";
}

// Times are given from the page's start, so they compare directly with those passed to the clock.
std::vector<double> tempi(MondoGioco& m, const std::string& path) {
    std::vector<double> v;
    for (const auto& p : m.w.hp->audio.played())
        if (p.path == path) v.push_back(p.time - m.t0);
    return v;
}

TEST(Orologio, AClassicGameLasts120TicksAndFlashesAtThreeTwoAndOneSecondsLeft) {
    MondoGioco m;
    Gioco& g = m.avvia();
    EXPECT_EQ(g.partita().orologio, 120);
    auto orologio = m.trova("orologio");
    // 120 seconds read as 02 and 00, with picture 0012 between minutes and seconds.
    EXPECT_EQ(cifre(orologio),
              (std::vector<std::string>{cifra("0000"), cifra("0002"), cifra("0012"), cifra("0000"),
                                        cifra("0000")}));
    EXPECT_DOUBLE_EQ(orologio->x, m.app->stato.middleX + 20);
    EXPECT_DOUBLE_EQ(orologio->y, 590);
    EXPECT_DOUBLE_EQ(orologio->xScale, 0.6);

    // Tick k falls exactly on k seconds: at 999 ms the clock still shows 120, at 1000 it shows
    // 119.
    for (int k = 1; k <= 119; ++k) {
        m.a(1000.0 * k - 1);
        ASSERT_EQ(g.partita().orologio, 121 - k) << "just before tick " << k;
        m.a(1000.0 * k);
        ASSERT_EQ(g.partita().orologio, 120 - k) << "tick " << k;
    }
    EXPECT_EQ(cifre(m.trova("orologio"))[4], cifra("0001"));
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "gioco");
    m.a(120000);
    EXPECT_EQ(g.partita().orologio, 0);
    EXPECT_TRUE(g.finita());
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "finaleko");
    EXPECT_EQ(tempi(m, "audio/alert_clink.mp3"), (std::vector<double>{117000, 118000, 119000}));
}

TEST(Orologio, TheFinalFlashesWhitenTheScreenForAMoment) {
    MondoGioco m;
    m.avvia();
    m.a(116000);
    auto lampo = m.trova("lampo");
    ASSERT_TRUE(lampo);
    EXPECT_DOUBLE_EQ(lampo->alpha, 0);
    for (double t : {117000.0, 118000.0, 119000.0}) {
        m.a(t - 20);
        EXPECT_DOUBLE_EQ(lampo->alpha, 0) << t;
        // Tweens move on display frames: sample each one of the flash.
        double massimo = 0;
        while (m.now() < m.t0 + t + 200) {
            m.frame();
            massimo = std::max(massimo, lampo->alpha);
        }
        // The frames need not land on the exact peak, so the limit is a little under 1.
        EXPECT_GT(massimo, 0.95) << t;
        m.a(t + 220);
        EXPECT_DOUBLE_EQ(lampo->alpha, 0) << t;
    }
    // The handle kept from before the flashes lets the test ask for the parent of an object that
    // has left the stage.
    m.a(119250);
    EXPECT_FALSE(lampo->parent()) << "removed after the last flash";
}

TEST(Orologio, ADragThatCancelsAFlashLeavesTheScreenClear) {
    MondoGioco m;
    m.avvia();
    // 50 ms into the first flash, so the cancel catches it half lit; it must not stay at that
    // alpha.
    m.a(117050);
    auto lampo = m.trova("lampo");
    ASSERT_GT(lampo->alpha, 0.1);
    m.esegui([&] { m.app->ctrans.cancelGroup("animGroupMove"); });
    EXPECT_DOUBLE_EQ(lampo->alpha, 0);
}

TEST(Orologio, GrillMixCountsUpAndEndsUnservedAt300) {
    MondoGioco m;
    Gioco& g = m.avvia([](StatoGlobale& s) {
        s.grillMix = true;
        s.loggato = true;
    });
    EXPECT_EQ(g.partita().orologio, 0);
    m.a(1000);
    EXPECT_EQ(g.partita().orologio, 1);
    m.a(150000);
    EXPECT_EQ(g.partita().orologio, 150);
    // 150 seconds read as 02 and 30.
    EXPECT_EQ(cifre(m.trova("orologio")),
              (std::vector<std::string>{cifra("0000"), cifra("0002"), cifra("0012"), cifra("0003"),
                                        cifra("0000")}));
    m.a(299999);
    EXPECT_FALSE(g.finita());
    m.a(300000);
    EXPECT_EQ(g.partita().orologio, 300);
    EXPECT_TRUE(g.finita());
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "finaleko");
    EXPECT_TRUE(tempi(m, "audio/alert_clink.mp3").empty()) << "no final flashes in grill mix";
}

TEST(Orologio, ThePauseHoldsTheTickAndTheIdleTimer) {
    MondoGioco m;
    Gioco& g = m.avvia();
    m.a(10500);
    EXPECT_EQ(g.partita().orologio, 110);
    EXPECT_EQ(g.partita().secondiInattivo, 10);
    // The next tick was due at 11000, so 500 ms of it are left. Resuming at 20500 puts it at
    // 21000, not at a full second after the resume.
    m.esegui([&] { g.sospendiOrologi(); });
    m.a(20500);
    EXPECT_EQ(g.partita().orologio, 110);
    EXPECT_EQ(g.partita().secondiInattivo, 10);
    m.esegui([&] { g.riprendiOrologi(); });
    m.a(20999);
    EXPECT_EQ(g.partita().orologio, 110);
    m.a(21000);
    EXPECT_EQ(g.partita().orologio, 109) << "the tick keeps the 500 ms it had left";
    EXPECT_EQ(g.partita().secondiInattivo, 11);
}

TEST(Inattivita, VoicesHurryAnIdlePlayerAt20And40And60Seconds) {
    MondoGioco m;
    Gioco& g = m.avvia();
    m.a(90000);
    auto canale16 = [&] {
        std::vector<std::pair<double, std::string>> v;
        for (const auto& p : m.w.hp->audio.played())
            if (p.channel == 16) v.emplace_back(p.time - m.t0, p.path);
        return v;
    };
    auto voci = canale16();
    ASSERT_EQ(voci.size(), 4u);
    const std::vector<std::pair<double, std::vector<std::string>>> attese = {
        {20000, {"audio/Muoviti.mp3", "audio/Muoviti_2.mp3"}},
        {40000, {"audio/StannoAspettando.mp3", "audio/StannoAspettando_2.mp3"}},
        {60000, {"audio/TroppoLento.mp3", "audio/TroppoLento_2.mp3"}},
        {80000, {"audio/Muoviti.mp3", "audio/Muoviti_2.mp3"}},
    };
    for (std::size_t i = 0; i < attese.size(); ++i) {
        EXPECT_DOUBLE_EQ(voci[i].first, attese[i].first);
        EXPECT_TRUE(voci[i].second == attese[i].second[0] || voci[i].second == attese[i].second[1])
            << voci[i].second;
    }
    // The count reaches 60 at 60000 ms and starts over, which is why the first voice returns at
    // 80000 and 30 seconds have built up at 90000.
    EXPECT_EQ(g.partita().secondiInattivo, 30) << "back to 0 at 60 s";
}

TEST(Inattivita, PickingAMeatRestartsTheCount) {
    MondoGioco m;
    Gioco& g = m.avvia([](StatoGlobale& s) { s.loggato = true; });
    m.a(15500);
    m.scegliCarne(1);
    EXPECT_EQ(g.partita().secondiInattivo, 0);
    // The pick falls at 16500, since scegliCarne first waits 1000 ms for the menu. The ticks stay
    // on whole seconds, so the count is 1 at 17000 and reaches 20, the first voice, at 36000.
    m.a(36000);
    EXPECT_EQ(m.suonati("audio/Muoviti.mp3") + m.suonati("audio/Muoviti_2.mp3"), 1);
}

TEST(Musica, FadesInAtTheStartAndOutAtTheEnd) {
    MondoGioco m;
    m.avvia();
    auto& audio = m.w.hp->audio;
    EXPECT_EQ(audio.playingOn(9), "audio/Ambience.mp3");
    EXPECT_EQ(m.app->stato.backgroundMusic1Channel, 9);
    EXPECT_NEAR(audio.volume(9), 0, 0.02);
    // Half way through a fade of 1000 ms. The fade at the end mirrors it, starting when the clock
    // runs out at 120000.
    m.a(500);
    EXPECT_NEAR(audio.volume(9), 0.5, 0.02);
    m.a(1100);
    EXPECT_DOUBLE_EQ(audio.volume(9), 1);
    m.a(120500);
    EXPECT_NEAR(audio.volume(9), 0.5, 0.02) << "fading out after the end";
    m.a(121100);
    EXPECT_DOUBLE_EQ(audio.volume(9), 0);
}

}  // namespace
}  // namespace tizzo
