/*
 * Follows a glass from the touch on its tap to the judgement of the drink. The first touch slides
 * a glass in for 500 ms, then the pour advances one picture frame per display frame until a second
 * touch or frame 180 stops it. The frame it stops at decides whether the drink counts. The game
 * keeps one slot per tap, which the tests read through small helpers, and all taps share one sound
 * channel. A slot stays taken until the bin or the next order empties it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

constexpr double kPronto = 3000;
constexpr int kCanaleSpina = 2;

// Two orders: meat 3 medium with drink 28 (tap 2), then meat 1 rare with drink 27.
std::string dueOrdini() {
    return "10a120a" + recordProva(3, 2, 28) + "a" + recordProva(1, 1, 27);
}

// Null when the tap has no glass. The pointer leads into the game's own slot, so fetch it again
// after the bin or a new order instead of keeping it.
const Bicchiere* bicchiere(const Gioco& g, int tap) {
    const auto& v = g.oggetti().versamenti[static_cast<std::size_t>(tap - 1)];
    return v ? &*v : nullptr;
}

bool versa(const Gioco& g, int tap) {
    return g.oggetti().versando[static_cast<std::size_t>(tap - 1)];
}

std::string spina(int tap) {
    return "spina" + std::to_string(tap);
}

// Display frame by display frame until the glass under `tap` shows frame `f`.
void versaFino(MondoGioco& m, int tap, int f) {
    // The limit keeps a stuck pour from hanging the test: the slide takes about 30 display frames
    // and the pour 179 more, well under 400. A glass that stops early also ends the loop, and the
    // check after it then fails.
    for (int i = 0; i < 400; ++i) {
        const Bicchiere* b = bicchiere(m.g(), tap);
        ASSERT_TRUE(b);
        if (b->frame() >= f || b->fermato) break;
        m.frame();
    }
    ASSERT_EQ(bicchiere(m.g(), tap)->frame(), f);
}

// Display frame by display frame up to the first one at or after `t` (the clock is before
// `t`).
void primoFrameDa(MondoGioco& m, double t) {
    while (m.now() < t) m.frame();
}

// Children later in the list are drawn in front, so a higher index means nearer the viewer.
// Indexes compare only between children of the same parent.
std::size_t posto(const std::shared_ptr<DisplayObject>& o) {
    const auto& figli = o->parent()->children();
    return static_cast<std::size_t>(std::find(figli.begin(), figli.end(), o) - figli.begin());
}

TEST(Spine, EachTapSlidesItsOwnGlassInBehindTheStationAndPoursOneFrameADisplayFrame) {
    struct Caso {
        int tap;
        int bibita;
        const char* set;
    };
    for (const Caso& c : {Caso{1, 27, "versa1/gioco_versa1_"}, Caso{2, 28, "versa1/gioco_versa1_"},
                          Caso{3, 29, "versa2/gioco_versa2_"}}) {
        SCOPED_TRACE("tap " + std::to_string(c.tap));
        MondoGioco m;
        Gioco& g = m.avviaSfidato(dueOrdini());
        m.a(kPronto);
        // Idle seconds must have built up first, or finding 0 after the touch would prove nothing.
        ASSERT_GT(g.partita().secondiInattivo, 0);
        m.tocca(spina(c.tap));
        const double t = m.now();

        const Bicchiere* b = bicchiere(g, c.tap);
        ASSERT_TRUE(b);
        auto anim = b->anim;
        EXPECT_EQ(anim->name, "bicchiere" + std::to_string(c.tap));
        EXPECT_EQ(b->bibita, c.bibita);
        EXPECT_FALSE(b->fermato);
        EXPECT_TRUE(versa(g, c.tap));
        EXPECT_EQ(g.partita().secondiInattivo, 0);
        EXPECT_EQ(anim->x, 1400);
        EXPECT_EQ(anim->y, 200);
        EXPECT_EQ(anim->numFrames(), 180);
        EXPECT_EQ(anim->paths().front(), std::string("image/gioco/") + c.set + "0001.png");
        // The last picture is number 60 although the animation has 180 frames, so a frame number
        // is not a picture number.
        EXPECT_EQ(anim->paths().back(), std::string("image/gioco/") + c.set + "0060.png");
        for (const char* davanti :
             {"spina1", "spina2", "spina3", "tasto3", "tagliere", "piatto_contortno1",
              "piatto_contortno2", "orologio", "contatoreOrdine", "puntone_piccolo"})
            EXPECT_GT(posto(m.trova(davanti)), posto(anim)) << davanti << " is behind the glass";

        // One millisecond before the slide ends: the glass shows its first frame and the tap is
        // silent.
        m.w.advanceTo(t + 499);
        EXPECT_EQ(anim->frame(), 1) << "still sliding in";
        EXPECT_EQ(m.suonati("audio/Spina.mp3"), 0);
        primoFrameDa(m, t + 500);
        // The glasses stop 130 apart: tap 1 at 106 from the middle, tap 3 at 106 + 260 = 366.
        EXPECT_DOUBLE_EQ(anim->x, m.app->stato.middleX + 106 + (c.tap - 1) * 130);
        EXPECT_EQ(anim->frame(), 2) << "the first display frame from 500 ms on";
        EXPECT_EQ(m.w.hp->audio.playingOn(kCanaleSpina), "audio/Spina.mp3");
        // The sound starts at exactly 500 ms, not with the display frame that first shows the
        // pour.
        EXPECT_DOUBLE_EQ(m.w.hp->audio.played().back().time, t + 500);
        for (int i = 0; i < 79; ++i) m.frame();
        EXPECT_EQ(anim->frame(), 81) << "frame 81 comes 79 display frames after frame 2";
    }
}

TEST(Spine, TheFrameAGlassWasStoppedAtDecidesTheDrink) {
    struct Caso {
        int frame;
        bool giusto;
    };
    // The four frames stand on both sides of the two limits, so 81 and 139 are the first and last
    // that count.
    for (const Caso& c : {Caso{80, false}, Caso{81, true}, Caso{139, true}, Caso{140, false}}) {
        SCOPED_TRACE("stopped at frame " + std::to_string(c.frame));
        MondoGioco m;
        Gioco& g = m.avviaSfidato(dueOrdini());
        m.a(kPronto);
        m.tocca("spina2");
        versaFino(m, 2, c.frame);
        m.tocca("spina2");
        const Bicchiere* b = bicchiere(g, 2);
        EXPECT_TRUE(b->fermato);
        EXPECT_FALSE(versa(g, 2));
        EXPECT_FALSE(m.w.hp->audio.isPlaying(kCanaleSpina));
        EXPECT_EQ(g.partita().secondiInattivo, 0);
        // A second is about 60 display frames, enough for a glass still pouring to move well past
        // its frame.
        m.per(1000);
        EXPECT_EQ(b->frame(), c.frame) << "a stopped glass keeps its frame";
        EXPECT_EQ(g.giudizioOrdine().colpi, c.giusto ? 1 : 0);
        EXPECT_EQ(g.giudizioOrdine().possibili, 4) << "drink, meat, doneness, one side";
    }
}

TEST(Spine, TheWrongTapFillsAGlassThatNeverCounts) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    m.tocca("spina1");
    // Frame 100 lies within the good range of 81 to 139, so the drink alone makes this glass
    // wrong.
    versaFino(m, 1, 100);
    m.tocca("spina1");
    EXPECT_EQ(g.giudizioOrdine().colpi, 0) << "drink 27 where 28 was ordered";
}

TEST(Spine, ATouchWhileTheGlassSlidesInDoesNotStopIt) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    m.tocca("spina2");
    const double t = m.now();
    // Touches during the slide are dropped; otherwise an impatient double touch would leave the
    // glass stopped at frame 1.
    for (double dopo : {100.0, 499.0}) {
        m.w.advanceTo(t + dopo);
        m.tocca("spina2");
        EXPECT_TRUE(versa(g, 2)) << dopo;
        EXPECT_FALSE(bicchiere(g, 2)->fermato) << dopo;
    }
    primoFrameDa(m, t + 500);
    ASSERT_EQ(bicchiere(g, 2)->frame(), 2);
    m.tocca("spina2");
    EXPECT_TRUE(bicchiere(g, 2)->fermato) << "from frame 2 on the touch stops it";
    m.per(500);
    EXPECT_EQ(bicchiere(g, 2)->frame(), 2);
}

TEST(Spine, ATapPoursOncePerOrderUntilTheBinOrTheNextOrder) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    m.tocca("spina2");
    versaFino(m, 2, 100);
    m.tocca("spina2");
    auto primo = bicchiere(g, 2)->anim;

    // One millisecond on, so that the click of the stopping touch is left out of the count below.
    const double dopoLoStop = m.now() + 1;
    m.per(1);
    m.tocca("spina2");
    m.per(1000);
    EXPECT_EQ(bicchiere(g, 2)->anim, primo) << "no second glass";
    EXPECT_EQ(primo->frame(), 100);
    EXPECT_FALSE(versa(g, 2));
    EXPECT_EQ(m.suonati("audio/click.mp3", dopoLoStop), 0) << "the tap takes no touch at all";

    m.tocca("tasto1");
    EXPECT_EQ(bicchiere(g, 2), nullptr);
    m.tocca("spina2");
    ASSERT_TRUE(bicchiere(g, 2));
    // `primo` still holds the old animation, so a different pointer here does mean a new glass.
    EXPECT_NE(bicchiere(g, 2)->anim, primo);
    EXPECT_TRUE(versa(g, 2));
    versaFino(m, 2, 90);
    m.tocca("spina2");

    // Served; the next order opens the taps again.
    m.tocca("tasto4");
    m.per(1);
    ASSERT_EQ(g.partita().indiceSfida, 2);
    // Leaves room for the served order to go and the next to arrive; until then the controls stay
    // locked.
    m.per(2000 + 2000);
    ASSERT_FALSE(g.partita().bloccoCambio);
    EXPECT_EQ(bicchiere(g, 2), nullptr);
    m.tocca("spina2");
    EXPECT_TRUE(versa(g, 2));
}

TEST(Spine, TheWatcherStopsAGlassThatRunsToItsLastFrame) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    // The baseline for the watcher, which is registered for a pour and must be gone again once no
    // tap is pouring.
    const std::size_t ascoltatori = m.loop().frameListeners();
    m.tocca("spina2");
    const double t = m.now();
    auto anim = bicchiere(g, 2)->anim;
    primoFrameDa(m, t + 500);
    ASSERT_EQ(anim->frame(), 2);
    // 2 + 177 = 179, one short of the end, so the single frame below must both reach 180 and stop
    // the glass.
    for (int i = 0; i < 177; ++i) m.frame();
    EXPECT_EQ(m.loop().frameListeners(), ascoltatori + 1) << "the pour watcher";
    EXPECT_EQ(anim->frame(), 179);
    EXPECT_TRUE(versa(g, 2));
    m.frame();
    EXPECT_EQ(anim->frame(), 180);
    EXPECT_TRUE(bicchiere(g, 2)->fermato) << "stopped in the frame it reached 180";
    EXPECT_FALSE(versa(g, 2));
    EXPECT_FALSE(m.w.hp->audio.isPlaying(kCanaleSpina));
    EXPECT_EQ(m.loop().frameListeners(), ascoltatori) << "the watcher goes with the last pour";

    // A full glass still occupies its tap, so this touch neither restarts the animation nor brings
    // a new glass.
    m.tocca("spina2");
    m.per(500);
    EXPECT_EQ(bicchiere(g, 2)->anim, anim);
    EXPECT_EQ(anim->frame(), 180);
    EXPECT_EQ(g.giudizioOrdine().colpi, 0) << "an overflowing glass is wrong";
}

TEST(Spine, TwoTapsPourTogetherAndStoppingOneSilencesBoth) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    m.tocca("spina1");
    m.tocca("spina3");
    versaFino(m, 1, 50);
    m.tocca("spina1");
    // Both taps play on one channel, so stopping tap 1 cuts the sound for tap 3 as well, and
    // nothing starts it again.
    EXPECT_FALSE(m.w.hp->audio.isPlaying(kCanaleSpina));
    EXPECT_TRUE(versa(g, 3));
    const int f3 = bicchiere(g, 3)->frame();
    m.per(200);
    // 200 ms at 60 display frames a second are 12 frames.
    EXPECT_EQ(bicchiere(g, 3)->frame(), f3 + 12) << "the other glass goes on, in silence";
    EXPECT_FALSE(m.w.hp->audio.isPlaying(kCanaleSpina));
    m.tocca("spina3");
    EXPECT_TRUE(bicchiere(g, 3)->fermato);
    EXPECT_EQ(bicchiere(g, 1)->frame(), 50);
}

TEST(Spine, AGlassTouchedJustBeforeServingNeitherPoursNorSounds) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(dueOrdini());
    m.a(kPronto);
    m.tocca("spina2");
    const double t = m.now();
    m.per(100);
    m.tocca("tasto4");
    m.per(1);
    ASSERT_EQ(g.partita().indiceSfida, 2) << "served";
    // The glass is still in its slot after the serve, so its slide is under way and could start a
    // pour when it ends.
    auto anim = bicchiere(g, 2)->anim;
    // Well past the 500 ms at which the pour and its sound would have begun, but before the next
    // order clears the slot.
    m.w.advanceTo(t + 1000);
    EXPECT_EQ(anim->frame(), 1);
    EXPECT_EQ(m.suonati("audio/Spina.mp3"), 0);
    EXPECT_FALSE(m.w.hp->audio.isPlaying(kCanaleSpina));
}

}  // namespace
}  // namespace tizzo
