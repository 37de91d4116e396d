#include "game/biglietti.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/biglietti_testi.h"
#include "game/catalogo.h"
#include "game/testi_menu.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

Combinazione conContorno2(int contorno2, std::array<int, 4> aggiunte) {
    Combinazione c;
    c.carne = 1;
    c.bibite = {27};
    c.contorno2 = contorno2;
    c.nContorni = 1;
    c.aggiunte = aggiunte;
    for (int a : aggiunte) c.nAggiunte += a != 0;
    return c;
}

TEST(TestiBiglietti, MeatTicketNamesTheDegree) {
    struct Caso {
        int carne, cottura;
        std::string parola;
    } casi[] = {
        {1, 1, "al sangue"}, {1, 2, "media"}, {1, 3, "ben cotta"},
        {2, 3, "ben cotta"}, {7, 2, "media"}, {8, 1, "al sangue"},
    };
    for (const auto& caso : casi) {
        Combinazione c;
        c.carne = caso.carne;
        c.cottura = caso.cottura;
        EXPECT_EQ(testoBiglietto1(c), nomeCarne(caso.carne) + " " + caso.parola);
        EXPECT_EQ(frameBiglietto1(c, false), caso.carne);
    }
    // Degree 3 takes word 4 on meats 2, 7 and 8 only.
    for (int carne = 1; carne <= 9; ++carne) {
        const bool quarta = carne == 2 || carne == 7 || carne == 8;
        EXPECT_EQ(&parolaCotturaCarne(carne, 3), &parolaCottura(quarta ? 4 : 3)) << carne;
        EXPECT_EQ(&parolaCotturaCarne(carne, 1), &parolaCottura(1)) << carne;
    }
    // Degree 0, from a challenge record: the name alone.
    Combinazione senza;
    senza.carne = 4;
    senza.cottura = 0;
    EXPECT_EQ(testoBiglietto1(senza), nomeCarne(4));
}

TEST(TestiBiglietti, DrinkTicketTextAndPicture) {
    struct Caso {
        std::vector<int> bibite;
        int frame;
    } casi[] = {
        {{27}, 27},     {{28}, 28},     {{29}, 29},     {{27, 28}, 31}, {{28, 27}, 31},
        {{29, 27}, 30}, {{27, 29}, 30}, {{28, 29}, 30}, {{29, 28}, 30},
    };
    for (const auto& caso : casi) {
        Combinazione c;
        c.bibite = caso.bibite;
        c.nBibite = static_cast<int>(caso.bibite.size());
        EXPECT_EQ(frameBiglietto2(c), caso.frame);
        std::string atteso = nomeBibita(caso.bibite[0]) + " ";
        if (c.nBibite == 2) atteso += " e " + nomeBibita(caso.bibite[1]);
        EXPECT_EQ(testoBiglietto2(c), atteso);
    }
}

TEST(TestiBiglietti, SideTicketWithToppings) {
    const std::string patata = nomeContorno(16), gelato = nomeContorno(24);
    struct Caso {
        Combinazione c;
        std::string testo;
        int frame;
    } casi[] = {
        {conContorno2(13, {}), nomeContorno(13), 13},
        {conContorno2(16, {2, 0, 0, 0}), patata + " con " + nomeAggiunta(2), 17},
        {conContorno2(16, {3, 1, 0, 0}),
         patata + " con " + nomeAggiunta(3) + " e " + nomeAggiunta(1), 18},
        {conContorno2(16, {4, 1, 2, 0}),
         patata + " con " + nomeAggiunta(4) + " e " + nomeAggiunta(1) + " e " + nomeAggiunta(2),
         19},
        {conContorno2(16, {1, 2, 3, 4}), patata + " loaded", 16},
        {conContorno2(24, {0, 0, 0, 4}), gelato + " con " + nomeAggiunta(5), 20},
        {conContorno2(24, {}), gelato, 24},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.testo);
        EXPECT_EQ(testoBiglietto3(caso.c), caso.testo);
        EXPECT_EQ(frameBiglietto3(caso.c), caso.frame);
    }
    Combinazione due = conContorno2(16, {1, 0, 0, 0});
    due.contorno1 = 24;  // plate 1's dessert carries no topping of its own
    EXPECT_EQ(testoBiglietto4(due), gelato);
    EXPECT_EQ(frameBiglietto4(due), 24);
}

TEST(TestiBiglietti, GrillMixStepTexts) {
    Combinazione c;
    c.carne = 100;
    c.tagliMix = {19, 20, 21, 4};
    c.cottureMix = {1, 3, 2, 3};
    const std::string spazi(26, ' ');
    EXPECT_EQ(testoStepBiglietto1(c, 0), spazi + testoStepGrillMix(19) + " al sangue");
    EXPECT_EQ(testoStepBiglietto1(c, 1), spazi + testoStepGrillMix(20) + " ben cotta");
    EXPECT_EQ(testoStepBiglietto1(c, 2), spazi + testoStepGrillMix(21) + " media");
    EXPECT_EQ(testoStepBiglietto1(c, 3), spazi + testoStepGrillMix(4) + " ben cotta");
    c.tagliMix[3] = 3;
    EXPECT_EQ(testoStepBiglietto1(c, 3), spazi + testoStepGrillMix(3) + " ben cotta");
    EXPECT_EQ(testoStepBiglietto1(c, 4), "") << "all four steps done";
    EXPECT_EQ(frameBiglietto1(c, true), 32);

    for (int step = 0; step <= 3; ++step) EXPECT_EQ(frameSfondoBiglietto(1, true, step), step + 1);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(frameSfondoBiglietto(k, false, 2), 5);
    EXPECT_EQ(frameSfondoBiglietto(3, true, 2), 5);
}

TEST(TestiBiglietti, EveryMenuNameIsWritten) {
    for (int id = 1; id <= 9; ++id) EXPECT_NE(nomeCarne(id), "") << id;
    for (int id : ordineBibite) EXPECT_NE(nomeBibita(id), "") << id;
    for (int id : ordineContorni) EXPECT_NE(nomeContorno(id), "") << id;
    for (int n = 1; n <= 5; ++n) EXPECT_NE(nomeAggiunta(n), "") << n;
    for (int t : {19, 20, 21, 3, 4}) EXPECT_NE(testoStepGrillMix(t), "") << t;
    EXPECT_NE(titoloGrillMix(), "");
    EXPECT_EQ(nomeCarne(10), "");
    EXPECT_EQ(nomeContorno(17), "");
}

TEST(TestiBiglietti, SlotPositions) {
    // a = 658: elsewhere d = 60 + a/30, s = 3a/13; on an iPad d = 10 + a/30, s = 3a/11.3.
    const double a = 658;
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(xBiglietto(k, 658, 0, "Nexus"), 658 - (60 + a / 30) - (k - 1) * 3 * a / 13,
                    1e-9);
        EXPECT_NEAR(xBiglietto(k, 658, 0, "iPad"), 658 - (10 + a / 30) - (k - 1) * 3 * a / 11.3,
                    1e-9);
    }
    EXPECT_NEAR(xBiglietto(1, 658, 100, "Nexus"), 658 - 60 - 558.0 / 30, 1e-9);
    EXPECT_NEAR(xBiglietto(2, 658, 100, "iPad"), 658 - 10 - 558.0 / 30 - 3 * 558 / 11.3, 1e-9);
}

// The tickets on the headless stage.
struct BigliettiSchermo : ::testing::Test {
    tizzo::testing::AppWorld world;
    std::unique_ptr<App> app;
    std::shared_ptr<Group> pagina;
    std::unique_ptr<Biglietti> biglietti;

    void SetUp() override {
        app = std::make_unique<App>(world.hp->platform());
        app->stato.model = "Nexus";
        pagina = app->stage.newGroup("gioco");
        app->stage.root().insert(pagina);
        biglietti = std::make_unique<Biglietti>(*app);
    }

    static void raccogli(const DisplayObject& o, std::vector<const Text*>& out) {
        if (o.kind() == ObjectKind::Text) out.push_back(static_cast<const Text*>(&o));
        if (o.kind() == ObjectKind::Group)
            for (const auto& c : static_cast<const Group&>(o).children()) raccogli(*c, out);
    }
    // The words of a ticket text as the wrap laid them out.
    static std::string parole(const std::shared_ptr<DisplayObject>& o) {
        if (!o) return "<none>";
        std::vector<const Text*> righe;
        raccogli(*o, righe);
        std::string t;
        for (const Text* r : righe) {
            std::istringstream in(r->text());
            for (std::string w; in >> w;) t += (t.empty() ? "" : " ") + w;
        }
        return t;
    }
    static std::string compatta(const std::string& s) {
        std::istringstream in(s);
        std::string t;
        for (std::string w; in >> w;) t += (t.empty() ? "" : " ") + w;
        return t;
    }
    std::shared_ptr<DisplayObject> trova(const std::string& nome) { return app->stage.find(nome); }
    int frame(const std::string& nome) {
        auto o = trova(nome);
        return o ? static_cast<FrameAnim&>(*o).frame() : -1;
    }
};

TEST_F(BigliettiSchermo, CreaParksFourNamedTicketsOffScreen) {
    biglietti->crea(*pagina, false);
    for (int k = 1; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        auto g = trova("ordine_biglietto" + n);
        ASSERT_TRUE(g) << k;
        EXPECT_EQ(g.get(), biglietti->gruppo(k).get());
        EXPECT_EQ(g->parent(), pagina.get());
        EXPECT_EQ(g->x, -1000);
        auto img = trova("ordine_img" + n);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->parent(), g.get());
        EXPECT_EQ(img->kind(), ObjectKind::FrameAnim);
        EXPECT_EQ(static_cast<FrameAnim&>(*img).numFrames(), 32);
        EXPECT_EQ(static_cast<FrameAnim&>(*img).paths()[31],
                  "image/gioco/ordine/gioco_elementi_ordine0032.png");
        const double x = xBiglietto(k, app->stato.middleX, app->stato.leftX, "Nexus");
        EXPECT_DOUBLE_EQ(img->x, x);
        EXPECT_DOUBLE_EQ(img->y, 60);
        const auto& sfondo = *biglietti->sfondo(k);
        EXPECT_EQ(sfondo.paths()[0], "image/gioco/gioco_ordine_biglietto0001.png");
        EXPECT_EQ(sfondo.frame(), 5);
        EXPECT_DOUBLE_EQ(sfondo.x, x);
        EXPECT_DOUBLE_EQ(sfondo.y, 170);
    }
}

TEST_F(BigliettiSchermo, ScriviWritesEachShownTicketAndReplacesTheLastOrder) {
    biglietti->crea(*pagina, false);
    Combinazione c;
    c.carne = 8;
    c.cottura = 3;
    c.bibite = {28};
    c.contorno1 = 22;
    c.contorno2 = 16;
    c.aggiunte = {3, 1, 0, 0};
    c.nContorni = 2;
    c.nAggiunte = 2;
    biglietti->scrivi(c, false, 0);
    EXPECT_EQ(frame("ordine_img1"), 8);
    EXPECT_EQ(frame("ordine_img2"), 28);
    EXPECT_EQ(frame("ordine_img3"), 18);
    EXPECT_EQ(frame("ordine_img4"), 22);
    EXPECT_EQ(parole(trova("ordine_testo1")), compatta(testoBiglietto1(c)));
    EXPECT_EQ(parole(trova("ordine_testo2")), compatta(testoBiglietto2(c)));
    EXPECT_EQ(parole(trova("ordine_testo3")), compatta(testoBiglietto3(c)));
    EXPECT_EQ(parole(trova("ordine_testo4")), compatta(testoBiglietto4(c)));
    auto testo1 = trova("ordine_testo1");
    EXPECT_EQ(testo1->parent(), biglietti->gruppo(1).get());
    std::vector<const Text*> righe;
    raccogli(*testo1, righe);
    ASSERT_FALSE(righe.empty());
    EXPECT_DOUBLE_EQ(righe[0]->fontSize(), 17);
    EXPECT_DOUBLE_EQ(righe[0]->colour.r, 0.3);

    // The next order has one side: ticket 4 keeps no text of the last order.
    Combinazione d;
    d.carne = 2;
    d.cottura = 1;
    d.bibite = {29};
    d.contorno2 = 11;
    d.nContorni = 1;
    biglietti->scrivi(d, false, 0);
    EXPECT_EQ(parole(trova("ordine_testo1")), compatta(testoBiglietto1(d)));
    EXPECT_EQ(trova("ordine_testo4"), nullptr);
    EXPECT_EQ(frame("ordine_img3"), 11);
    // Background, picture and at most the one new text: the old texts are gone.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(biglietti->gruppo(k)->numChildren(), k == 4 ? 2u : 3u) << k;

    biglietti->rimuoviTesti();
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(trova("ordine_testo" + std::to_string(k)), nullptr);
}

TEST_F(BigliettiSchermo, GrillMixTicketCountsTheSteps) {
    biglietti->crea(*pagina, true);
    EXPECT_EQ(biglietti->sfondo(1)->frame(), 1);
    Combinazione c;
    c.carne = 100;
    c.nBibite = 2;
    c.bibite = {27, 28};
    c.contorno1 = 12;
    c.contorno2 = 24;
    c.nContorni = 2;
    c.tagliMix = {19, 20, 21, 3};
    c.cottureMix = {2, 2, 3, 1};
    biglietti->scrivi(c, true, 0);
    EXPECT_EQ(frame("ordine_img1"), 32);
    EXPECT_EQ(frame("ordine_img2"), 31);
    EXPECT_EQ(parole(trova("ordine_testo1")), compatta(titoloGrillMix()));
    auto step = trova("ordine_testo_grillmix");
    ASSERT_TRUE(step);
    EXPECT_EQ(step->parent(), biglietti->gruppo(1).get());
    EXPECT_EQ(parole(step), compatta(testoStepBiglietto1(c, 0)));
    std::vector<const Text*> righe;
    raccogli(*step, righe);
    ASSERT_FALSE(righe.empty());
    EXPECT_EQ(righe.back()->colour.r, 1);
    EXPECT_EQ(righe.back()->colour.g, 0);

    biglietti->setTextGrillMix(c, 2, 16);
    EXPECT_EQ(biglietti->sfondo(1)->frame(), 3);
    EXPECT_EQ(parole(trova("ordine_testo_grillmix")), compatta(testoStepBiglietto1(c, 2)));
    righe.clear();
    raccogli(*trova("ordine_testo_grillmix"), righe);
    EXPECT_DOUBLE_EQ(righe.back()->fontSize(), 16);

    biglietti->setTextGrillMix(c, 4, 16);
    EXPECT_EQ(trova("ordine_testo_grillmix"), nullptr) << "no step text after the fourth";
    EXPECT_NE(trova("ordine_testo1"), nullptr) << "the dish title stays";
}

TEST(BigliettiIPad, SlotsFollowTheModel) {
    tizzo::testing::AppWorld world;
    App app(world.hp->platform());
    app.stato.model = "iPad";
    auto pagina = app.stage.newGroup();
    app.stage.root().insert(pagina);
    Biglietti b(app);
    b.crea(*pagina, false);
    for (int k = 1; k <= 4; ++k)
        EXPECT_DOUBLE_EQ(b.immagine(k)->x,
                         xBiglietto(k, app.stato.middleX, app.stato.leftX, "iPad"));
}

}  // namespace
}  // namespace tizzo
