/*
 * Tests the bin, "tasto1", which throws away what the player has prepared but leaves the order as
 * it was. The tests start a game, prepare something by touch or by calling the game directly,
 * touch the bin and between them check the state in oggetti(), the display objects and the sounds.
 * The last test turns this round: it shows that the bin and the taps do nothing while the game is
 * paused, an order is arriving or a menu is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "gioco_mondo.h"

namespace tizzo {
namespace {

using testing::MondoGioco;
using testing::recordProva;

constexpr double kPronto = 3000;

// Meat 3 medium, drink 28, side 12 on plate 1 and 13 on plate 2.
std::string unOrdine() {
    return "10a120a" + recordProva(3, 2, 28, 12, 13);
}

// The glass under a tap, or nullptr if there is none. Taps count from 1 and versamenti from 0. The
// pointer leads into the game's own data, so it must not be kept past a touch of the bin, which
// empties the slot.
const Bicchiere* bicchiere(const Gioco& g, int tap) {
    const auto& v = g.oggetti().versamenti[static_cast<std::size_t>(tap - 1)];
    return v ? &*v : nullptr;
}

// The words of the grill-mix step text of ticket 1, whatever its line breaks.
std::string testoStep(MondoGioco& m) {
    auto g = std::dynamic_pointer_cast<Group>(m.trova("ordine_testo_grillmix"));
    std::string parole;
    // An empty result means that the ticket shows no such text, so the caller asserts that it is
    // not empty before comparing.
    if (!g) return parole;
    for (auto& riga : g->children()) {
        auto t = std::dynamic_pointer_cast<Text>(riga);
        if (!t) continue;
        std::istringstream in(t->text());
        for (std::string p; in >> p;) parole += (parole.empty() ? "" : " ") + p;
    }
    return parole;
}

TEST(Cestino, ThrowsAwayWhatWasPreparedAndKeepsTheOrder) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    m.a(kPronto);
    const auto& st = m.app->stato;
    m.posaCarne(3);
    m.cuociFino(120);
    // Holding a shared pointer keeps the piece alive after the bin, so its missing parent can
    // still be checked.
    auto pezzo = g.oggetti().carneOggetto;
    m.esegui([&] { g.creaContorno(12); });
    m.per(200);
    auto contorno = g.oggetti().gruppoContorno1;
    ASSERT_TRUE(contorno);
    ASSERT_EQ(g.oggetti().contornoPiatto1, 12);
    m.tocca("spina2");
    m.per(1000);
    // The second touch stops tap 2. The bin then meets one glass standing still and one being
    // filled.
    m.tocca("spina2");
    m.tocca("spina1");
    m.per(800);
    ASSERT_TRUE(g.oggetti().versando[0]);
    // The animations are held on their own, since the slots in versamenti are empty after the bin.
    auto vetro1 = bicchiere(g, 1)->anim;
    auto vetro2 = bicchiere(g, 2)->anim;
    const int f1 = vetro1->frame(), f2 = vetro2->frame();
    // A copy, so the later comparison with combinazione() would notice a changed order.
    const auto ordine = g.combinazione();
    const double xTagliere = m.trova("tagliere")->x;
    const double xPiatto = m.trova("piatto_contortno1")->x;
    const double xBiglietto = m.trova("ordine_biglietto1")->x;

    m.tocca("tasto1");
    const auto& o = g.oggetti();
    // Thrown away.
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3)) << "sizzle";
    EXPECT_FALSE(m.w.hp->audio.isPlaying(2)) << "pour";
    EXPECT_EQ(pezzo->parent(), nullptr) << "the piece is gone";
    EXPECT_FALSE(m.stage().find("carneOggetto"));
    EXPECT_EQ(contorno->parent(), nullptr) << "the side is gone";
    EXPECT_FALSE(o.inCottura);
    EXPECT_EQ(o.carneScelta, 0);
    EXPECT_EQ(o.carneOggetto, nullptr);
    EXPECT_FALSE(o.cotturaFinita);
    EXPECT_EQ(o.contornoPiatto1, 0);
    EXPECT_EQ(o.gruppoContorno1, nullptr);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(o.versamenti[k]) << "tap " << k + 1;
        EXPECT_FALSE(o.versando[k]) << "tap " << k + 1;
    }
    const int cotto = g.frameCottura();
    // Long enough for a running cooking listener to have moved the frame on. The fades are over by
    // then too, while the glass is still sliding.
    m.per(250);
    EXPECT_EQ(g.frameCottura(), cotto) << "no cooking listener left";
    for (const char* spento : {"fumo", "barra", "cursore"})
        EXPECT_EQ(m.trova(spento)->alpha, 0) << spento << " faded out";
    EXPECT_GT(vetro1->x, 1000) << "on its way out";
    m.per(267);
    for (auto& v : {vetro1, vetro2}) {
        EXPECT_DOUBLE_EQ(v->x, 1400) << v->name;
        EXPECT_EQ(v->parent(), nullptr) << v->name << " removed once out of sight";
    }
    EXPECT_EQ(vetro1->frame(), f1) << "the glass stopped pouring where it was";
    EXPECT_EQ(vetro2->frame(), f2);
    EXPECT_FALSE(m.w.hp->audio.isPlaying(2));

    // Kept.
    EXPECT_EQ(g.combinazione().carne, ordine.carne);
    EXPECT_EQ(g.combinazione().contorno1, ordine.contorno1);
    EXPECT_EQ(g.partita().indiceSfida, 1);
    EXPECT_DOUBLE_EQ(m.trova("tagliere")->x, xTagliere);
    EXPECT_DOUBLE_EQ(m.trova("tagliere")->alpha, 1);
    EXPECT_DOUBLE_EQ(m.trova("piatto_contortno1")->x, xPiatto);
    EXPECT_DOUBLE_EQ(m.trova("ordine_biglietto1")->x, xBiglietto);
    EXPECT_FALSE(st.inpausa);

    // Everything takes a touch again, once each.
    m.tocca("spina2");
    EXPECT_TRUE(o.versando[1]);
    m.tocca("fiamma");
    EXPECT_TRUE(g.partita().tendinaAperta) << "the grill zone is back";
}

TEST(Cestino, ACutPickedJustBeforeIsNeverLaid) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    m.a(kPronto);
    m.scegliCarne(3);
    m.per(470);  // the carousel has closed; the piece is due at 500 ms
    // The bin is refused while a menu is open, so the touch must fall between the end of the
    // closing and 500 ms. This check proves that the touch below can reach the bin.
    ASSERT_FALSE(g.partita().tendinaAperta);
    m.tocca("tasto1");
    m.per(1000);
    EXPECT_FALSE(g.oggetti().inCottura);
    EXPECT_EQ(g.oggetti().carneOggetto, nullptr);
    EXPECT_FALSE(m.stage().find("carneOggetto"));
    EXPECT_FALSE(m.w.hp->audio.isPlaying(3));
    m.posaCarne(1);
    EXPECT_EQ(g.oggetti().carneScelta, 1) << "the grill takes a new cut";
}

TEST(Cestino, ABunThrownAwayGivesTheBoardBack) {
    MondoGioco m;
    Gioco& g = m.avviaSfidato(unOrdine());
    m.a(kPronto);
    m.posaCarne(5);
    m.cuociFino(100);
    m.tocca("carneOggetto");
    m.per(500);
    auto tagliere = m.stage().find("tagliere");
    ASSERT_TRUE(tagliere);
    // If the board were not hidden here, the last check would pass even without the bin bringing
    // it back.
    ASSERT_EQ(tagliere->alpha, 0) << "the bun plate hides the board";
    auto panino = g.oggetti().carneOggetto;
    m.tocca("tasto1");
    EXPECT_EQ(panino->parent(), nullptr);
    m.per(500);
    EXPECT_DOUBLE_EQ(tagliere->alpha, 1);
}

TEST(Cestino, InGrillMixTheBoardEmptiesAndTheStepsStartAgainButTheDegreesStay) {
    MondoGioco m;
    Gioco& g = m.avvia([](StatoGlobale& s) { s.grillMix = true; });
    m.a(kPronto);
    const std::string primoStep = testoStep(m);
    ASSERT_FALSE(primoStep.empty());
    const auto c = g.combinazione();
    for (int s = 0; s < 2; ++s) {
        m.tocca("fiamma");
        m.per(1000);
        m.esegui([&] {
            // The wanted cut is laid directly, so it need not be scrolled into view. The menu is
            // closed first, as it would be after a pick.
            g.chiudiTendina1();
            g.creaPiatto(c.tagliMix[s]);
        });
        m.per(700);
        // Degree 1 is cooked to 150, 2 to 300 and any other to 450, so both steps earn their
        // degree flag.
        m.cuociFino(c.cottureMix[s] == 1 ? 150 : c.cottureMix[s] == 2 ? 300 : 450);
        m.tocca("carneOggetto");
        m.per(400);
    }
    ASSERT_EQ(m.app->stato.stepCotturaGrillMix, 2);
    ASSERT_EQ(g.pezziTagliere(), 6u);
    ASSERT_NE(testoStep(m), primoStep);
    std::vector<std::shared_ptr<DisplayObject>> pezzi;
    for (auto& o : m.trova("sfondoGioco")->parent()->children())
        if (o->name.rfind("pezzoMix", 0) == 0) pezzi.push_back(o);
    ASSERT_EQ(pezzi.size(), 6u);

    m.tocca("tasto1");
    EXPECT_EQ(m.app->stato.stepCotturaGrillMix, 0);
    EXPECT_EQ(g.pezziTagliere(), 0u);
    for (auto& p : pezzi) EXPECT_EQ(p->parent(), nullptr);
    EXPECT_EQ(testoStep(m), primoStep) << "the ticket asks for the first cut again";
    EXPECT_TRUE(g.oggetti().cottureMixOk[0]) << "the degree flags stay for the order";
    EXPECT_TRUE(g.oggetti().cottureMixOk[1]);
    EXPECT_EQ(g.giudizioOrdine().colpi, 2) << "only the degree flags still count";
}

TEST(Cestino, TheTapsAndTheBinObeyTheCommonGuard) {
    struct Caso {
        const char* nome;
        double quando;
        std::function<void(MondoGioco&)> blocca;
    };
    const Caso casi[] = {
        {"paused", kPronto, [](MondoGioco& m) { m.app->stato.inpausa = true; }},
        {"order arriving", 2000, [](MondoGioco&) {}},
        {"menu open", kPronto, [](MondoGioco& m) { m.tocca("fiamma"); }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        MondoGioco m;
        Gioco& g = m.avviaSfidato(unOrdine());
        m.a(c.quando);
        // Before 3000 ms tap 3 cannot be started, so the arriving case expects it empty; the other
        // two expect it to go on pouring.
        const bool versava = c.quando >= kPronto;
        if (versava) {
            m.tocca("spina3");
            m.per(1000);
        }
        c.blocca(m);
        // Moves past the click of the step above, which would otherwise be counted in the silence
        // check.
        m.per(1);
        const double da = m.now();
        m.tocca("spina1");
        m.tocca("spina3");
        m.tocca("tasto1");
        m.per(200);
        EXPECT_EQ(m.suonati("audio/click.mp3", da), 0) << "no touch was taken";
        EXPECT_FALSE(bicchiere(g, 1)) << "no pour starts";
        EXPECT_EQ(g.oggetti().versando[2], versava) << "no pour stops";
        EXPECT_EQ(bicchiere(g, 3) != nullptr, versava) << "the bin did nothing";
    }
}

}  // namespace
}  // namespace tizzo
