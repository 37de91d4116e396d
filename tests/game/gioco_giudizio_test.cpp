/*
 * Checks how an order is judged and what the judgment sets off: score, served count, voice,
 * feedback picture, star burst and result page. The ServiOrdine tests play classic orders from a
 * challenge record, the GrillMix tests cook several cuts for a single dish, and the FinePartitia
 * tests look at how a game ends. A typical run cooks to a chosen frame, takes the piece off,
 * serves with tasto4 and then steps the clock to the moment a result is due.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gioco_contorni_mondo.h"
#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::mettiContorno;
using testing::MondoGioco;
using testing::ordineContorni;
using testing::recordProva;

constexpr double kPronto = 3000;

// Frames on the grill that reach each degree.
int frameDelGrado(int grado) {
    // Each value is the middle of its degree's window, such as 300 for 226 to 374, so a frame more
    // or less does not change the degree. Any grado other than 1 or 2 gives 450.
    return grado == 1 ? 150 : grado == 2 ? 300 : 450;
}

std::vector<std::string> percorsi(const std::shared_ptr<DisplayObject>& numero) {
    std::vector<std::string> v;
    for (auto& c : std::static_pointer_cast<Group>(numero)->children())
        v.push_back(std::static_pointer_cast<Image>(c)->path());
    return v;
}

// Meat and doneness are right but the rest of the order is not made: 2 hits of 4 give 0.5, below
// the 0.7 an order needs to count.
TEST(ServiOrdine, AnOrderBelowSevenTenthsEarnsNothingAndShowsNotGood) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato("10a120a" + recordProva(3, 2));
    m.a(kPronto);
    m.posaCarne(3);
    m.cuociFino(300);
    m.tocca("carneOggetto");
    EXPECT_EQ(g.giudizioOrdine().colpi, 2);
    EXPECT_EQ(g.giudizioOrdine().possibili, 4);
    EXPECT_DOUBLE_EQ(g.controllaOrdine(), 0.5);
    m.tocca("tasto4");
    // The piece is already off the grill, so the serve is judged within 1 ms of the touch; s marks
    // that moment for the timings below.
    const double s = m.now() + 1;
    m.w.advanceTo(s);
    EXPECT_EQ(g.partita().serviti, 0);
    EXPECT_EQ(m.app->stato.punteggio, 0);
    EXPECT_FALSE(m.stage().find("punteggioFloat")) << "no points, no float";
    m.per(1);
    // The voice is one of two recordings and starts a further millisecond later, so the test
    // gathers what channel 15 played and accepts either. The size check also rules out a second
    // voice on top.
    std::vector<std::string> canale15;
    for (const auto& p : m.w.hp->audio.played())
        if (p.channel == 15) canale15.push_back(p.path);
    ASSERT_EQ(canale15.size(), 1u);
    EXPECT_TRUE(canale15[0] == "audio/NonCiSiamo.mp3" || canale15[0] == "audio/NonCiSiamo_2.mp3");
    EXPECT_EQ(m.suonati("audio/Fu.mp3", s), 1);
    EXPECT_EQ(m.suonati("audio/Confirm.mp3"), 0);

    auto feedback = std::static_pointer_cast<FrameAnim>(m.trova("feedback_ogg"));
    EXPECT_EQ(feedback->frame(), 3);
    // The picture has slid in by 517 ms, still rests at the middle at 1000 ms and is gone by 1317
    // ms.
    m.w.advanceTo(s + 517);
    EXPECT_DOUBLE_EQ(feedback->y, m.app->stato.middleY);
    m.w.advanceTo(s + 1000);
    EXPECT_DOUBLE_EQ(feedback->y, m.app->stato.middleY);
    m.w.advanceTo(s + 1317);
    EXPECT_DOUBLE_EQ(feedback->y, 1000) << "parked after leaving upwards";
}

// The order: meat 3 medium, drink 28 (tap 2), side 13 on plate 2: four possible hits. Meat,
// degree and side make a good order; the glass stopped inside its window makes it perfect.
TEST(ServiOrdine, AGoodOrAPerfectOrderCountsScoresAndIsPraisedAccordingly) {
    struct Caso {
        const char* nome;
        bool versa;
        int punti;
        int figura;
        const char* voce1;
        const char* voce2;
    };
    // Three hits of four give 0.75 and 75 points; the stopped glass adds the fourth hit for 100.
    const Caso casi[] = {
        {"good", false, 75, 2, "audio/VaiVai.mp3", "audio/VaiVai_2.mp3"},
        {"perfect", true, 100, 1, "audio/Continua.mp3", "audio/Continua_2.mp3"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        MondoGioco m;
        Gioco& g = m.avviaSfidato(ordineContorni(0, 13));
        m.a(kPronto);
        mettiContorno(m, 2, 13);
        if (k.versa) {
            m.tocca("spina2");
            // The first 500 ms pass before the pour counts; the other 1500 ms at 60 frames a
            // second make 90.
            m.per(500 + 1500);  // about frame 90 of the pour
            m.tocca("spina2");
            ASSERT_TRUE(g.oggetti().versamenti[1]->fermato);
        }
        m.posaCarne(3);
        m.cuociFino(300);
        m.tocca("carneOggetto");
        m.per(700);
        m.tocca("tasto4");
        const double s = m.now() + 1;
        m.w.advanceTo(s);
        EXPECT_EQ(g.partita().serviti, 1);
        EXPECT_EQ(m.app->stato.punteggio, k.punti);
        EXPECT_EQ(m.suonati("audio/Confirm.mp3", s), 1);
        EXPECT_EQ(m.suonati("audio/Fu.mp3", s), 1);
        m.per(1);
        std::vector<std::string> canale15;
        for (const auto& p : m.w.hp->audio.played())
            if (p.channel == 15) canale15.push_back(p.path);
        ASSERT_EQ(canale15.size(), 1u);
        EXPECT_TRUE(canale15[0] == k.voce1 || canale15[0] == k.voce2) << canale15[0];
        EXPECT_EQ(std::static_pointer_cast<FrameAnim>(m.trova("feedback_ogg"))->frame(), k.figura);

        // The star burst plays once, 1.5 s after the points appear, and hides again.
        auto explo = std::static_pointer_cast<FrameAnim>(m.trova("explo"));
        m.w.advanceTo(s + 1490);
        EXPECT_DOUBLE_EQ(explo->alpha, 0);
        m.w.advanceTo(s + 1520);
        EXPECT_DOUBLE_EQ(explo->alpha, 1);
        m.per(1000);
        EXPECT_DOUBLE_EQ(explo->alpha, 0);
        EXPECT_FALSE(explo->playing());
    }
}

// Holds a grill mix game advanced to kPronto. g does not own the game, which belongs to m, so it
// is valid only as long as this object lives.
struct PartitaGrillMix {
    MondoGioco m;
    Gioco* g = nullptr;

    explicit PartitaGrillMix(bool loggato) {
        g = &m.avvia([&](StatoGlobale& s) {
            s.grillMix = true;
            s.loggato = loggato;
        });
        m.a(kPronto);
    }
    // Opens the meat carousel from the grill, picks `carne` as a touch on its item would,
    // grills it to `grado` and takes it off by touch.
    void griglia(int carne, int grado) {
        // The grill must be listening again before this touch: after a right cut that takes 300 ms
        // from the moment the piece comes off.
        m.tocca("fiamma");
        m.per(1000);
        // A failed ASSERT leaves griglia but not the calling test, which then goes on with an
        // unfinished cut.
        ASSERT_TRUE(g->partita().tendinaCliccabile);
        m.esegui([&] {
            g->chiudiTendina1();
            g->creaPiatto(carne);
        });
        m.per(700);
        ASSERT_TRUE(g->oggetti().inCottura);
        m.cuociFino(frameDelGrado(grado));
        m.tocca("carneOggetto");
        ASSERT_FALSE(g->oggetti().inCottura);
    }
};

TEST(GrillMix, FourRightCutsFillTheBoardAndTheDishIsScoredOnTheClock) {
    PartitaGrillMix p(true);
    Gioco& g = *p.g;
    auto& m = p.m;
    const auto c = g.combinazione();
    EXPECT_EQ(c.carne, 100);
    ASSERT_EQ(c.tagliMix[0], 19);
    auto fiamma = m.trova("fiamma");
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("step " + std::to_string(s + 1));
        p.griglia(c.tagliMix[s], c.cottureMix[s]);
        EXPECT_EQ(m.app->stato.stepCotturaGrillMix, s + 1);
        EXPECT_TRUE(g.oggetti().cottureMixOk[s]);
        ASSERT_EQ(g.pezziTagliere(), 3u * (s + 1));
        // The frames form three rows of five, so the raw, cooked and burnt pictures of one column
        // lie 5 apart. Step 2 uses frames 2, 7 and 12; cut 4 in the last step takes column 5
        // instead of 4, hence 5, 10 and 15.
        const int colonna = (s == 3 && c.tagliMix[3] == 4) ? 5 : s + 1;
        std::vector<std::shared_ptr<FrameAnim>> pezzi;
        // The three layers share one name, so they are gathered from the siblings of the
        // background instead of by a single lookup.
        for (auto& o : m.trova("sfondoGioco")->parent()->children())
            if (o->name == "pezzoMix" + std::to_string(s + 1))
                pezzi.push_back(std::static_pointer_cast<FrameAnim>(o));
        ASSERT_EQ(pezzi.size(), 3u);
        EXPECT_EQ(pezzi[0]->frame(), colonna);
        EXPECT_EQ(pezzi[1]->frame(), colonna + 5);
        EXPECT_EQ(pezzi[2]->frame(), colonna + 10);
        // Degree 3 means frame 450: cooked opacity min(1, 1.5) = 1 and burnt 150/300 = 0.5. Degree
        // 1 means frame 150, with 0.5 and 0.
        const int f = frameDelGrado(c.cottureMix[s]);
        EXPECT_DOUBLE_EQ(pezzi[0]->alpha, 1);
        EXPECT_DOUBLE_EQ(pezzi[1]->alpha, std::min(1.0, f / 300.0));
        EXPECT_DOUBLE_EQ(pezzi[2]->alpha, std::clamp((f - 300) / 300.0, 0.0, 1.0));
        EXPECT_DOUBLE_EQ(pezzi[0]->x, m.app->stato.middleX + 15);
        EXPECT_DOUBLE_EQ(pezzi[0]->y, 430);
        m.per(299);
        EXPECT_FALSE(fiamma->hasTouchListeners());
        m.per(2);
        EXPECT_EQ(fiamma->hasTouchListeners(), s < 3) << "the grill comes back until step 4";
    }
    EXPECT_FALSE(m.stage().find("ordine_testo_grillmix")) << "the step text is emptied";

    m.tocca("tasto4");
    m.per(1);
    // The clock counts against the score. With 3 toppings and a clock of 30, for example, the dish
    // earns 2000 * 8 / 15 = 1066, rounded down, less 60, which is 1006.
    const int secondi = g.partita().orologio;
    ASSERT_GT(secondi, 10);
    // Drinks 2, cuts 4, degrees 4, sides 2 and the toppings ordered: 8 hits.
    const int attesi = 2000 * 8 / (12 + c.nAggiunte) - 2 * secondi;
    EXPECT_EQ(g.partita().serviti, 1);
    EXPECT_EQ(m.app->stato.punteggio, attesi);
    auto float_ = m.trova("punteggioFloat");
    const auto cifre = percorsi(float_);
    EXPECT_EQ(cifre.front(), "image/numeri/tipo3/numero_0013.png") << "a plus sign";
    EXPECT_EQ(cifre.size(), 1 + std::to_string(attesi).size());
    EXPECT_DOUBLE_EQ(float_->y, 700);

    auto explo = std::static_pointer_cast<FrameAnim>(m.trova("explo"));
    m.per(1499);
    EXPECT_DOUBLE_EQ(explo->alpha, 0);
    m.per(1);
    EXPECT_DOUBLE_EQ(explo->alpha, 1) << "the star burst after 1500 ms";
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "gioco");
    m.per(500);
    EXPECT_EQ(m.app->pages.paginaRichiesta(), "finaleok") << "the one order ends the game";
    EXPECT_DOUBLE_EQ(explo->alpha, 0) << "hidden again after its 24 frames";
    EXPECT_EQ(explo->frame(), 24);
}

TEST(GrillMix, AWrongCutCountsAgainstTheDishButItsDegreeStillCounts) {
    PartitaGrillMix p(true);
    Gioco& g = *p.g;
    auto& m = p.m;
    const auto c = g.combinazione();
    const double mx = m.app->stato.middleX;
    // Cut 1 is wrong for the first step, which expects 19, but it is cooked to that step's degree.
    // The step therefore stays at 0 while its degree flag turns true.
    p.griglia(1, c.cottureMix[0]);
    EXPECT_EQ(g.oggetti().tagliErrati, 1);
    EXPECT_EQ(m.app->stato.stepCotturaGrillMix, 0);
    EXPECT_TRUE(g.oggetti().cottureMixOk[0]) << "the step's degree was met";
    EXPECT_EQ(g.pezziTagliere(), 0u);
    auto cartello = m.trova("taglio_errato");
    m.per(520);
    EXPECT_DOUBLE_EQ(cartello->x, mx);
    m.per(1000);
    EXPECT_DOUBLE_EQ(cartello->x, -2000);
    EXPECT_TRUE(m.trova("fiamma")->hasTouchListeners()) << "the grill is back";

    // Now the cut is right and the degree wrong on purpose: the step advances, and the flag earned
    // by the wrong cut is not cleared.
    p.griglia(19, c.cottureMix[0] == 1 ? 2 : 1);
    EXPECT_EQ(m.app->stato.stepCotturaGrillMix, 1);
    EXPECT_TRUE(g.oggetti().cottureMixOk[0]) << "the flag stays for the order";
    // Drinks 2, cuts 4 + 1 wrong, degrees 4, sides 2, toppings; hits: one cut, one degree.
    EXPECT_EQ(g.giudizioOrdine().colpi, 2);
    EXPECT_EQ(g.giudizioOrdine().possibili, 13 + c.nAggiunte);
}

TEST(GrillMix, ServingWithALaterPieceOnTheGrillStopsItUnjudged) {
    PartitaGrillMix p(true);
    Gioco& g = *p.g;
    auto& m = p.m;
    const auto c = g.combinazione();
    p.griglia(19, c.cottureMix[0]);
    m.per(300);
    m.esegui([&] { g.creaPiatto(20); });
    m.per(700);
    ASSERT_TRUE(g.oggetti().inCottura);
    // Cooked to the very degree the second step asks for, so a flag left false shows that the
    // piece was not judged.
    m.cuociFino(frameDelGrado(c.cottureMix[1]));
    m.tocca("tasto4");
    m.per(1);
    EXPECT_EQ(g.partita().serviti, 1) << "served at once";
    EXPECT_FALSE(g.oggetti().inCottura);
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3));
    EXPECT_EQ(m.app->stato.stepCotturaGrillMix, 1) << "the later piece is not judged";
    EXPECT_FALSE(g.oggetti().cottureMixOk[1]);
    const int f = g.frameCottura();
    m.per(500);
    EXPECT_EQ(g.frameCottura(), f) << "it stopped cooking";
}

// The result page depends on the mode, the login and the points. The grill mix rows served at once
// end at 5001 ms: 3000 until the station opens, 1 for the serve and 2000 for the points and the
// star burst.
TEST(FinePartitia, TheResultPageOfEachReachableEnd) {
    struct Caso {
        const char* nome;
        std::function<void(StatoGlobale&)> prepara;
        bool serviSubito;  // serve an empty order as soon as the station opens
        double fine;       // when the game ends, from the page's build
        const char* pagina;
        int clientiServiti;
    };
    const std::vector<Caso> casi = {
        {"classic, target missed",
         [](StatoGlobale& s) {
             s.loggato = true;
             s.user_livello = 4;
         },
         false, 120000, "finaleko", 0},
        {"a level without target, logged in, no points",
         [](StatoGlobale& s) {
             s.loggato = true;
             s.user_livello = 12;
         },
         false, 120000, "finaleko", 0},
        {"grill mix served without points, logged in",
         [](StatoGlobale& s) {
             s.loggato = true;
             s.grillMix = true;
         },
         true, 5001, "finaleko", 1},
        {"grill mix served, not logged in",
         [](StatoGlobale& s) {
             s.loggato = false;
             s.grillMix = true;
         },
         true, 5001, "finaleok_spot", 1},
        {"grill mix unserved at 300 s", [](StatoGlobale& s) { s.grillMix = true; }, false, 300000,
         "finaleko", 0},
        {"challenge",
         [](StatoGlobale& s) {
             s.loggato = true;
             s.inSfida = true;
             s.sfidante = false;
             s.sfida_stringa = "2a60a" + recordProva(1, 1, 28, 0, 11);
         },
         false, 60000, "finale_sfida", 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        MondoGioco m;
        Gioco& g = m.avvia(c.prepara);
        if (c.serviSubito) {
            m.a(kPronto);
            m.tocca("tasto4");
        }
        // Checked 1 ms before the end and exactly at it, which pins the end to the millisecond.
        m.a(c.fine - 1);
        EXPECT_FALSE(g.finita());
        m.a(c.fine);
        EXPECT_TRUE(g.finita());
        EXPECT_EQ(m.app->pages.paginaRichiesta(), c.pagina);
        // A served grill mix dish counts as a client even without points, unlike a classic order
        // below 0.7.
        EXPECT_EQ(m.app->stato.clienti_serviti, c.clientiServiti);
        m.per(1301);
        EXPECT_EQ(m.app->pages.paginaCorrente(), c.pagina);
    }
}

TEST(FinePartitia, NothingIsJudgedOnceTheGameHasEnded) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato("10a5a" + recordProva(3, 2));
    m.a(kPronto);
    m.posaCarne(3);
    m.a(4000);
    m.tocca("tasto4");  // takes the piece off; the serve would come after the end
    m.a(5000);
    ASSERT_TRUE(g.finita());
    // Read after the end, so that a late serve moving on to the next order would show as a changed
    // index.
    const int indice = g.partita().indiceSfida;
    m.per(1200);
    EXPECT_EQ(g.partita().indiceSfida, indice);
    EXPECT_TRUE(g.partita().bloccoCambio);
    m.tocca("fiamma");
    EXPECT_FALSE(g.partita().tendinaAperta);
}

}  // namespace
}  // namespace tizzo
