/*
 * Places the four order tickets on a headless stage and checks their positions, picture frames and
 * texts. The fixture builds the app, a page and the Biglietti object; each test then calls crea
 * before it writes an order with scrivi or moves the grill-mix step with setTextGrillMix. Expected
 * words come from the same rules functions that supply the ticket texts. Both sides are reduced to
 * single-spaced words before comparison, because the wrap spreads one text over several Text
 * objects.
 */
#include "game/stazione/biglietti.h"

#include <gtest/gtest.h>

#include <sstream>

#include "rules/biglietti_testi.h"
#include "rules/catalogo.h"
#include "rules/testi_menu.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

// The tickets on the headless stage.
struct BigliettiSchermo : ::testing::Test {
    // Members are destroyed in reverse order, so the tickets go before the app they refer to, and
    // the app before the world that owns its platform.
    tizzo::testing::AppWorld world;
    std::unique_ptr<App> app;
    std::shared_ptr<Group> pagina;
    std::unique_ptr<Biglietti> biglietti;

    void SetUp() override {
        app = std::make_unique<App>(world.hp->platform());
        // Set before crea runs, because the x of each ticket slot depends on the model.
        app->stato.model = "Nexus";
        pagina = app->stage.newGroup("gioco");
        app->stage.root().insert(pagina);
        biglietti = std::make_unique<Biglietti>(*app);
    }

    // Walks the tree depth first in child order, so the lines come out in the order they were
    // inserted. The kind is tested before each cast. Results are appended, and the pointers do not
    // keep the texts alive.
    static void raccogli(const DisplayObject& o, std::vector<const Text*>& out) {
        if (o.kind() == ObjectKind::Text) out.push_back(static_cast<const Text*>(&o));
        if (o.kind() == ObjectKind::Group)
            for (const auto& c : static_cast<const Group&>(o).children()) raccogli(*c, out);
    }
    // The words of a ticket text as the wrap laid them out.
    static std::string parole(const std::shared_ptr<DisplayObject>& o) {
        // A missing object yields a marker, so a failed lookup shows up as a text mismatch and not
        // as a null access.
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
    // Brings an expected text to the same form as parole: "a  b\nc" becomes "a b c".
    static std::string compatta(const std::string& s) {
        std::istringstream in(s);
        std::string t;
        for (std::string w; in >> w;) t += (t.empty() ? "" : " ") + w;
        return t;
    }
    std::shared_ptr<DisplayObject> trova(const std::string& nome) { return app->stage.find(nome); }
    int frame(const std::string& nome) {
        // A missing object gives -1, which matches no expected frame. The cast is unchecked, so
        // the name must belong to a FrameAnim.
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
        // Only the group is parked at -1000; the picture and background inside it already have the
        // x of their slot.
        EXPECT_EQ(g->x, -1000);
        auto img = trova("ordine_img" + n);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->parent(), g.get());
        EXPECT_EQ(img->kind(), ObjectKind::FrameAnim);
        EXPECT_EQ(static_cast<FrameAnim&>(*img).numFrames(), 32);
        // The path list counts from 0 while frames count from 1, so index 31 holds file 0032, the
        // picture of frame 32.
        EXPECT_EQ(static_cast<FrameAnim&>(*img).paths()[31],
                  "image/gioco/ordine/gioco_elementi_ordine0032.png");
        const double x = xBiglietto(k, app->stato.middleX, app->stato.leftX, "Nexus");
        EXPECT_DOUBLE_EQ(img->x, x);
        EXPECT_DOUBLE_EQ(img->y, 60);
        const auto& sfondo = *biglietti->sfondo(k);
        EXPECT_EQ(sfondo.paths()[0], "image/gioco/gioco_ordine_biglietto0001.png");
        // An ordinary order uses background frame 5; with grill mix the first ticket starts at
        // frame 1 instead.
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
    // Ticket 3 shows contorno2. Side 16 with toppings 3 and 1 appears as frame 18, not 16, while
    // the plain side 11 of the next order uses its own number.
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
    // With one side contorno1 stays 0, and ticket 4 shows contorno1, so it has nothing to write.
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
    // The mix has pictures of its own: meat 100 shows frame 32, and the two drinks share frame 31
    // instead of using 27 or 28.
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
    // The last line of the step text is the red one.
    EXPECT_EQ(righe.back()->colour.r, 1);
    EXPECT_EQ(righe.back()->colour.g, 0);

    biglietti->setTextGrillMix(c, 2, 16);
    // Steps count from 0 and the background frame is the step plus one, so step 2 shows frame 3.
    EXPECT_EQ(biglietti->sfondo(1)->frame(), 3);
    EXPECT_EQ(parole(trova("ordine_testo_grillmix")), compatta(testoStepBiglietto1(c, 2)));
    // raccogli appends, so the lines of the replaced step text are dropped before the new ones are
    // collected.
    righe.clear();
    raccogli(*trova("ordine_testo_grillmix"), righe);
    EXPECT_DOUBLE_EQ(righe.back()->fontSize(), 16);

    // Valid steps are 0 to 3, one for each cut in tagliMix; 4 means that all four are done.
    biglietti->setTextGrillMix(c, 4, 16);
    EXPECT_EQ(trova("ordine_testo_grillmix"), nullptr) << "no step text after the fourth";
    EXPECT_NE(trova("ordine_testo1"), nullptr) << "the dish title stays";
}

TEST(BigliettiIPad, SlotsFollowTheModel) {
    tizzo::testing::AppWorld world;
    App app(world.hp->platform());
    // The model has to be in place before crea, which positions the pictures.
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
