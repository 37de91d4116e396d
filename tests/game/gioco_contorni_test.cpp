/*
 * Tests the two side plates and the carousel that fills them, from the touch on a plate to the
 * judgement of the order. Touching a plate records it in piattoScelto and opens one shared menu; a
 * pick closes that menu, and 500 ms later the side lands on the recorded plate and the station is
 * open again. The helpers mettiContorno() and portaInVista() walk through these steps, scrolling
 * an item into view before it is touched. Further tests cover plates that refuse touches, the
 * looping motion, locked sides, leaving the page midway and the points for swapped sides.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gioco_contorni_mondo.h"

namespace tizzo {
namespace {

using testing::colpoGiu;
using testing::kPiattiPronti;
using testing::mettiContorno;
using testing::MondoGioco;
using testing::ordineContorni;
using testing::portaInVista;

// In carousel order: place n, counted from 0, starts at y 100 + 200 * n, and eleven items make a
// loop of 2200 px.
const int kContorni[] = {11, 12, 13, 14, 15, 16, 22, 23, 24, 25, 26};

std::shared_ptr<DisplayObject> voce(MondoGioco& m, int id) {
    return m.trova("scelta2_" + std::to_string(id));
}

std::vector<std::string> figure(const std::shared_ptr<DisplayObject>& o) {
    std::vector<std::string> v;
    for (auto& c : std::static_pointer_cast<Group>(o)->children())
        v.push_back(std::static_pointer_cast<Image>(c)->path());
    return v;
}

// A side to put on a plate and the y where it must land. The height depends on both: plate 2 lies
// 120 px below plate 1 (470 against 350), and side 25 lands 60 px higher than 12 or 13 (290
// against 350).
struct CasoPosa {
    int piatto;
    int contorno;
    double y;
};

TEST(Piatti, APickLandsOnTheTouchedPlateHalfASecondLater) {
    const CasoPosa casi[] = {{1, 13, 350}, {2, 12, 470}, {1, 25, 290}, {2, 25, 410}};
    for (const auto& k : casi) {
        SCOPED_TRACE("plate " + std::to_string(k.piatto) + ", side " + std::to_string(k.contorno));
        MondoGioco m;
        // The order asks for 12 and 13, yet the cases also lay 25 and put 13 on plate 1: a plate
        // takes sides that the order does not want.
        Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
        m.a(kPiattiPronti);
        const double mx = m.app->stato.middleX;
        const double aperta = m.now();
        m.tocca("piatto_contortno" + std::to_string(k.piatto));
        EXPECT_TRUE(g.partita().tendinaAperta);
        EXPECT_EQ(g.partita().piattoScelto, k.piatto);
        EXPECT_EQ(m.suonati("audio/click.mp3", aperta), 1);
        EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", aperta), 1);
        auto bar = m.trova("scelta2bar");
        const auto& figli = bar->parent()->children();
        EXPECT_EQ(figli[figli.size() - 2], bar) << "the bar and its items come to the front";
        EXPECT_EQ(figli.back()->name, "oggettiBar2");
        m.w.advanceTo(aperta + 167);
        EXPECT_DOUBLE_EQ(bar->xScale, 1);
        EXPECT_DOUBLE_EQ(bar->alpha, 1);
        // With the timing of the meat carousel, 50 ms between items and 300 ms of travel, the
        // eleventh arrives at 50 * 11 + 300 = 850 ms, between the two checks.
        m.w.advanceTo(aperta + 840);
        EXPECT_FALSE(g.partita().tendinaCliccabile) << "the last item is still on its way";
        m.w.advanceTo(aperta + 870);
        EXPECT_TRUE(g.partita().tendinaCliccabile);
        for (int id : kContorni) EXPECT_DOUBLE_EQ(voce(m, id)->x, mx + 300);

        portaInVista(m, k.contorno);
        const double scelta = m.now();
        m.tocca("scelta2_" + std::to_string(k.contorno));
        EXPECT_FALSE(g.partita().tendinaCliccabile);
        m.w.advanceTo(scelta + 499);
        EXPECT_FALSE(m.stage().find("contorno" + std::to_string(k.piatto)));
        EXPECT_TRUE(g.partita().tendinaAperta);
        m.w.advanceTo(scelta + 500);
        EXPECT_FALSE(g.partita().tendinaAperta);
        auto contorno = m.trova("contorno" + std::to_string(k.piatto));
        ASSERT_TRUE(contorno);
        EXPECT_EQ(k.piatto == 1 ? g.oggetti().contornoPiatto1 : g.oggetti().contornoPiatto2,
                  k.contorno);
        EXPECT_EQ(k.piatto == 1 ? g.oggetti().contornoPiatto2 : g.oggetti().contornoPiatto1, 0);
        EXPECT_EQ(g.partita().secondiInattivo, 0);
        EXPECT_DOUBLE_EQ(contorno->x, mx + 300);
        EXPECT_DOUBLE_EQ(contorno->y, k.y);
        EXPECT_DOUBLE_EQ(contorno->xScale, 2);
        EXPECT_DOUBLE_EQ(contorno->alpha, 0);
        EXPECT_EQ(figure(contorno),
                  (std::vector<std::string>{"image/gioco/cibi_crudi/gioco_cibo00" +
                                            std::to_string(k.contorno) + ".png"}));
        m.w.advanceTo(scelta + 667);
        EXPECT_DOUBLE_EQ(contorno->xScale, 1);
        EXPECT_DOUBLE_EQ(contorno->yScale, 1);
        EXPECT_DOUBLE_EQ(contorno->alpha, 1);
    }
}

TEST(Piatti, APlateTakesOneSidePerOrderAndThePlateTwoSideStaysInFront) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
    m.a(kPiattiPronti);
    // Plate 2 is filled first, so its side is the older object. It would lie behind the side of
    // plate 1 if the drawing order followed creation alone.
    mettiContorno(m, 2, 13);
    const double dopo = m.now();
    m.tocca("piatto_contortno2");
    EXPECT_FALSE(g.partita().tendinaAperta) << "plate 2 has had its side";
    EXPECT_EQ(m.suonati("audio/click.mp3", dopo), 0);
    EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", dopo), 0);

    mettiContorno(m, 1, 12);
    EXPECT_EQ(g.oggetti().contornoPiatto1, 12);
    EXPECT_EQ(g.oggetti().contornoPiatto2, 13);
    const auto& figli = m.trova("contorno1")->parent()->children();
    EXPECT_EQ(figli.back(), m.trova("contorno2")) << "plate 2 is the nearer one";
    m.tocca("piatto_contortno1");
    EXPECT_FALSE(g.partita().tendinaAperta);

    // The next order gives both plates back.
    m.tocca("tasto4");
    m.per(1 + 2000 + 2000 + 100);
    ASSERT_EQ(g.oggetti().contornoPiatto2, 0);
    m.tocca("piatto_contortno2");
    EXPECT_TRUE(g.partita().tendinaAperta);
    EXPECT_EQ(g.partita().piattoScelto, 2);
}

TEST(Piatti, PlatesIgnoreTouchesWhileLockedPausedOrUnderAMenu) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
    // Touches plate 2 and expects no click, no menu sound and no visible bar. `perche` names the
    // blocking cause in a failure message.
    auto nessunEffetto = [&](const char* perche) {
        // Past the sounds of what came just before.
        m.per(1);
        const double t = m.now();
        m.tocca("piatto_contortno2");
        m.per(5);
        EXPECT_EQ(m.suonati("audio/click.mp3", t), 0) << perche;
        EXPECT_EQ(m.suonati("audio/MenuCarni.mp3", t), 0) << perche;
        EXPECT_FALSE(m.trova("scelta2bar")->alpha > 0) << perche;
    };
    m.a(kPiattiPronti - 100);
    // At 2900 ms the plate already stands at its final place, so the touch does hit it and is
    // refused by the lock alone.
    ASSERT_DOUBLE_EQ(m.trova("piatto_contortno2")->x, m.app->stato.middleX + 300);
    nessunEffetto("the order is still arriving");
    m.a(kPiattiPronti);
    m.app->stato.inpausa = true;
    nessunEffetto("paused");
    m.app->stato.inpausa = false;
    m.tocca("fiamma");
    ASSERT_TRUE(g.partita().tendinaAperta);
    nessunEffetto("the meat carousel is open");
    m.per(1000);
    m.tocca("scelta1_3");
    m.per(500);
    ASSERT_FALSE(g.partita().tendinaAperta);
    m.tocca("piatto_contortno2");
    EXPECT_TRUE(g.partita().tendinaAperta) << "the plate still had its listener";
}

TEST(Tendina2, APickNeedsAReleaseWithLessThanFivePixelsOfDrag) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
    m.a(kPiattiPronti);
    m.tocca("piatto_contortno2");
    m.per(1000);
    auto& st = m.stage();
    TweenParams lento;
    lento.props = {{"alpha", 0.5}};
    // Five seconds long, so the tween cannot have ended by itself when the drag begins; if it is
    // completed then, the drag cancelled it.
    lento.time = 5000;
    lento.group = "animGroupMove";
    auto tween = m.app->ctrans.to(m.trova("tasto3"), lento);
    Point p = m.dove("scelta2_12");
    // Three pixels: the drag total reaches 3 + 2 = 5 in two frames.
    st.touch(TouchPhase::Began, p.x, p.y);
    EXPECT_TRUE(tween->completed) << "a drag cancels the sliding group";
    st.touch(TouchPhase::Moved, p.x, p.y + 3);
    m.frame();
    m.frame();
    st.touch(TouchPhase::Ended, p.x, p.y + 3);
    EXPECT_TRUE(g.partita().tendinaCliccabile) << "a drag is not a pick";
    m.per(1000);
    EXPECT_EQ(g.oggetti().contornoPiatto2, 0);
    // Two pixels: the total stops at 2 + 1 = 3.
    p = m.dove("scelta2_12");
    st.touch(TouchPhase::Began, p.x, p.y);
    st.touch(TouchPhase::Moved, p.x, p.y + 2);
    m.frame();
    m.frame();
    m.frame();
    st.touch(TouchPhase::Ended, p.x, p.y + 2);
    EXPECT_FALSE(g.partita().tendinaCliccabile);
    m.per(500);
    EXPECT_EQ(g.oggetti().contornoPiatto2, 12);
}

TEST(Tendina2, ItemsLoopRoundInsideOneLoopTallWindowAndKeepTheirSpacing) {
    MondoGioco m;
    m.avviaSfidato(ordineContorni(12, 13));
    m.a(kPiattiPronti);
    m.tocca("piatto_contortno2");
    m.per(1000);
    std::vector<double> ys;
    for (int id : kContorni) ys.push_back(voce(m, id)->y);
    // Place 4 would be at 900 and is shown one loop higher, at 900 - 2200 = -1300.
    EXPECT_EQ(
        ys, (std::vector<double>{100, 300, 500, 700, -1300, -1100, -900, -700, -500, -300, -100}));

    // Drag about 6000 px down and then as far up at the highest speed, in strokes that stay
    // on the screen, following side 11.
    auto& st = m.stage();
    auto undici = voce(m, 11);
    for (int verso : {1, -1}) {
        SCOPED_TRACE(verso > 0 ? "down" : "up");
        int giri = 0;
        int passaggiSulloSchermo = 0;
        bool sulloSchermo = false;
        // Read anew for each direction, after the coast of the previous one has ended; otherwise
        // the first step would include that coast.
        double prima = undici->y;
        for (int tratto = 0; tratto < 13; ++tratto) {
            double y = verso > 0 ? 100 : 580;
            st.touch(TouchPhase::Began, 200, y);
            for (int i = 0; i < 16; ++i) {
                y += 30 * verso;
                st.touch(TouchPhase::Moved, 200, y);
                m.frame();
                const double ora = undici->y;
                // Each frame moves an item by 29 px, or by that and once round the loop.
                const double salto = ora - prima;
                // A normal step is 29 px, and a step across the seam is 2200 - 29 = 2171 px the
                // other way, so any limit in between tells them apart.
                if (std::abs(salto) > 100) {
                    ++giri;
                    EXPECT_DOUBLE_EQ(std::abs(salto), 2200 - 29);
                } else {
                    EXPECT_DOUBLE_EQ(salto, 29 * verso);
                }
                const bool visibile = ora > 0 && ora < 640;
                // Counts entries into the screen, not frames spent on it: only the change from
                // hidden to visible adds one.
                if (visibile && !sulloSchermo) ++passaggiSulloSchermo;
                sulloSchermo = visibile;
                prima = ora;
                for (int id : kContorni) {
                    const double yi = voce(m, id)->y;
                    // From -1460 to 740 is 2200 px, one whole loop, so an item that leaves at one
                    // end comes back at the other.
                    ASSERT_GE(yi, -1460) << "side " << id;
                    ASSERT_LE(yi, 740) << "side " << id;
                }
            }
            // No frame runs between this release and the next Began, so the item does not coast
            // between strokes and the 29 px steps go on unbroken.
            st.touch(TouchPhase::Ended, 200, y);
        }
        // 208 frames of 29 px are 6032 px: two or three times round the 2200 px loop, and
        // back on the screen each time.
        EXPECT_GE(giri, 2);
        EXPECT_LE(giri, 3);
        EXPECT_GE(passaggiSulloSchermo, giri);
        m.per(1000);
        ys.clear();
        for (int id : kContorni) ys.push_back(voce(m, id)->y);
        for (std::size_t i = 1; i < ys.size(); ++i)
            EXPECT_DOUBLE_EQ(std::fmod(ys[i] - ys[i - 1] + 2200, 2200), 200)
                << "neighbours stay 200 px apart";
        for (int id : kContorni) EXPECT_DOUBLE_EQ(voce(m, id)->xScale, 1) << "never scaled";
    }
}

TEST(Tendina2, ItemsShowTheirSideOrTheirLockAndLockedOnesTakeNoPick) {
    MondoGioco m;
    // Level 5 offers 11, 12, 13, 14, 22, 23 and 24.
    Gioco& g = m.avviaSfidato("5a120a" + testing::recordProva(3, 2, 28, 12, 13));
    EXPECT_EQ(figure(voce(m, 11)),
              (std::vector<std::string>{"image/gioco/cibi_crudi/gioco_cibo0011.png"}));
    // A locked side and the four digits of its lock label, which are not its id: side 15 shows
    // label 0006.
    struct Bloccato {
        int id;
        const char* etichetta;
    };
    for (auto b :
         {Bloccato{15, "0006"}, Bloccato{16, "0008"}, Bloccato{25, "0007"}, Bloccato{26, "0009"}})
        EXPECT_EQ(figure(voce(m, b.id)),
                  (std::vector<std::string>{
                      "image/gioco/cibi_disabilitati/gioco_cibo00" + std::to_string(b.id) + ".png",
                      std::string("image/gioco/gioco_sblocco") + b.etichetta + ".png"}));
    m.a(kPiattiPronti);
    m.tocca("piatto_contortno2");
    m.per(1000);
    portaInVista(m, 25);
    m.tocca("scelta2_25");
    EXPECT_TRUE(g.partita().tendinaCliccabile) << "a locked side is no pick";
    // Side 24 is the control: the same touch on an unlocked item is taken, so the refusal above
    // came from the lock.
    portaInVista(m, 24);
    m.tocca("scelta2_24");
    EXPECT_FALSE(g.partita().tendinaCliccabile);
}

TEST(Tendina2, ClosingSendsTheItemsAwayAndFoldsTheBar) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
    m.a(kPiattiPronti);
    auto ascoltatori = [&] {
        // Leaves out the tween engine's listener, present while its table holds tweens, so running
        // animations do not change the count.
        return m.loop().frameListeners() - (m.app->ctrans.transtable().empty() ? 0 : 1);
    };
    const auto prima = ascoltatori();
    m.tocca("piatto_contortno2");
    m.per(1000);
    EXPECT_EQ(ascoltatori(), prima + 1) << "the carousel motion";
    // A flick, so the items still move when the menu closes.
    colpoGiu(m);
    colpoGiu(m);
    auto sfondo = m.trova("sfondoGioco");
    ASSERT_TRUE(sfondo->hasTouchListeners());
    // Two flicks carry side 11 to 100 + 870 = 970, beyond the window's end at 740, so it comes
    // back at 970 - 2200 = -1230 and needs further flicks before it can be touched.
    portaInVista(m, 11);
    const double scelta = m.now();
    m.tocca("scelta2_11");
    EXPECT_FALSE(sfondo->hasTouchListeners()) << "the drag listener goes with the menu";
    EXPECT_EQ(ascoltatori(), prima) << "the carousel motion stops";
    auto bar = m.trova("scelta2bar");
    m.w.advanceTo(scelta + 295);
    EXPECT_DOUBLE_EQ(bar->alpha, 1) << "the bar folds after 300 ms";
    m.w.advanceTo(scelta + 317);
    for (int id : kContorni) EXPECT_DOUBLE_EQ(voce(m, id)->x, 1500);
    m.w.advanceTo(scelta + 467);
    EXPECT_NEAR(bar->xScale, 0.0001, 1e-9);
    EXPECT_DOUBLE_EQ(bar->alpha, 0);
    // Unlike the meat carousel, this one stays marked open after the fold and is released when the
    // side lands.
    EXPECT_TRUE(g.partita().tendinaAperta) << "the station opens again 500 ms after the pick";
    m.w.advanceTo(scelta + 500);
    EXPECT_FALSE(g.partita().tendinaAperta);

    // The items keep their places for the next opening.
    std::vector<double> ys;
    for (int id : kContorni) ys.push_back(voce(m, id)->y);
    // Opening from the other plate shows that both plates share one carousel with one set of
    // positions.
    m.tocca("piatto_contortno1");
    m.per(1000);
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_DOUBLE_EQ(voce(m, kContorni[i])->y, ys[i]);
}

TEST(Piatti, RemovingTheSidesEmptiesBothPlates) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(ordineContorni(12, 13));
    m.a(kPiattiPronti);
    mettiContorno(m, 2, 13);
    mettiContorno(m, 1, 12);
    // One call must clear three things for each plate: the object on the stage, the side id and
    // the stored group.
    m.esegui([&] { g.rimuoviContorni(); });
    EXPECT_FALSE(m.stage().find("contorno1"));
    EXPECT_FALSE(m.stage().find("contorno2"));
    EXPECT_EQ(g.oggetti().contornoPiatto1, 0);
    EXPECT_EQ(g.oggetti().contornoPiatto2, 0);
    EXPECT_FALSE(g.oggetti().gruppoContorno1);
    EXPECT_FALSE(g.oggetti().gruppoContorno2);
}

TEST(Piatti, LeavingWithTheCarouselOpenOrARingStillToComeLeavesNothingRunning) {
    for (bool scelto : {false, true}) {
        SCOPED_TRACE(scelto ? "side 16 laid, its ring to come" : "carousel open");
        MondoGioco m;
        // Counted before the game starts, so whatever stands above these numbers after leaving
        // belongs to the game or the home page.
        const std::size_t timer = m.loop().pendingTimers();
        const std::size_t ascoltatori = m.loop().frameListeners();
        Gioco& g = m.avviaSfidato(ordineContorni(12, 16, {1, 0, 0, 0}));
        m.a(kPiattiPronti);
        m.tocca("piatto_contortno2");
        m.per(1000);
        portaInVista(m, 16);
        // The new page is built 1301 ms after the switch: the side lands at 1200 ms, and its
        // ring would open at 1700 ms.
        m.w.goTo("home");
        // The station still takes touches during the switch: at 700 ms the pick is accepted, and
        // the side lands at 700 + 500 = 1200 ms, before the page goes.
        m.per(700);
        if (scelto) {
            m.tocca("scelta2_16");
            m.per(500);
            ASSERT_EQ(g.oggetti().contornoPiatto2, 16);
        }
        // Without a pick the clock now stands at 700 + 601 = 1301 ms, just when the new page is
        // built; with one it is 500 ms further.
        m.per(601);
        ASSERT_EQ(m.app->pages.paginaCorrente(), "home");
        const double via = m.now();
        m.per(5000);
        EXPECT_EQ(m.loop().pendingTimers(), timer) << "a timer of the game is left";
        // The home page keeps one per-frame listener of its own (the text field check).
        EXPECT_EQ(m.loop().frameListeners(), ascoltatori + 1) << "a per-frame listener is left";
        for (const auto& p : m.w.hp->audio.played())
            EXPECT_LT(p.time, via) << p.path << " played after the tear-down";
        EXPECT_FALSE(m.stage().find("oggettiBar2"));
        EXPECT_FALSE(m.stage().find("contorno2"));
    }
}

// One way to fill the plates, with the hits the sides must earn and the points of the whole order.
// Four hits of five give 80 points; three or fewer give 0, and the order does not count as served.
struct CasoScambio {
    const char* nome;
    int piatto1, piatto2;  // sides put on the plates, 0 = none
    int colpiContorni;
    int punti;
};

// The order: meat 3 medium (cooked right), drink 28 (not poured), side 11 on plate 1 and
// 13 on plate 2: five possible hits.
TEST(Piatti, SidesAreJudgedOnTheirPlatesOrSwapped) {
    // Sides may change places without loss: 13 and 11 earn the same 2 hits as 11 and 13. With one
    // plate empty, a side on the wrong plate earns nothing.
    const CasoScambio casi[] = {
        {"on their plates", 11, 13, 2, 80},
        {"swapped", 13, 11, 2, 80},
        {"only plate 1, its own side", 11, 0, 1, 0},
        {"only plate 1, the other side: no swap with an empty plate 2", 13, 0, 0, 0},
        {"only plate 2, the other side: no swap is seen", 0, 11, 0, 0},
        {"the first side on both plates counts twice", 11, 11, 2, 80},
        {"both wrong", 12, 14, 0, 0},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        MondoGioco m;
        Gioco& g = m.avviaSfidato(ordineContorni(11, 13));
        m.a(kPiattiPronti);
        // 0 leaves the plate empty. The sides go on before the meat, so the waits inside
        // mettiContorno() are not part of the cooking time.
        if (k.piatto2) mettiContorno(m, 2, k.piatto2);
        if (k.piatto1) mettiContorno(m, 1, k.piatto1);
        m.posaCarne(3);
        m.cuociFino(300);
        m.tocca("carneOggetto");
        // Judged before the order is handed over with tasto4. The meat gives 2 hits, the drink
        // none, and the sides add 0 to 2, so the total runs from 2 to 4 of 5.
        const auto giudizio = g.giudizioOrdine();
        EXPECT_EQ(giudizio.possibili, 5);
        EXPECT_EQ(giudizio.colpi, 2 + k.colpiContorni);
        m.tocca("tasto4");
        m.per(1);
        EXPECT_EQ(m.app->stato.punteggio, k.punti);
        EXPECT_EQ(g.partita().serviti, k.punti > 0 ? 1 : 0);
        // The sides leave with the station.
        m.per(600);
        EXPECT_FALSE(m.stage().find("contorno1"));
        EXPECT_FALSE(m.stage().find("contorno2"));
    }
}

}  // namespace
}  // namespace tizzo
