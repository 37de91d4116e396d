#include <gtest/gtest.h>

#include "promo/promo_mondo.h"

namespace tizzo {
namespace {

using testing::MondoPromo;
using testing::risposta;

// A contest that starts while the player is at the grill takes him home, and the home page
// built then shows the form of that contest; its end brings the short form back.
TEST(ConcorsoInCorso, StartAndEndSendThePlayerHomeWithTheFormOfTheContest) {
    struct Caso {
        const char* tipo;
        bool lungo;
    };
    for (const Caso& c : {Caso{"1", true}, Caso{"3", true}, Caso{"2", false}}) {
        SCOPED_TRACE(c.tipo);
        MondoPromo o;
        o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False", "4"}));
        App& app = o.start();
        o.a(100);
        ASSERT_EQ(app.pages.paginaCorrente(), "home");
        EXPECT_FALSE(app.stage.find("pop_registrati_scorri")) << "short form without a contest";
        o.esegui([&] { app.pages.cambioSchermata("gioco"); });
        o.a(2500);
        ASSERT_EQ(app.pages.paginaCorrente(), "gioco");
        o.rispondi("servizio_getconcorsoattivo.aspx",
                   risposta({"True", "5", "x", c.tipo, "a", "b"}));
        o.a(5149);
        EXPECT_EQ(app.pages.paginaRichiesta(), "gioco");
        o.a(5150);
        EXPECT_EQ(app.pages.paginaRichiesta(), "home");
        o.a(5150 + 1301);
        ASSERT_EQ(app.pages.paginaCorrente(), "home");
        EXPECT_EQ(static_cast<bool>(app.stage.find("pop_registrati_scorri")), c.lungo);
        o.rispondi("servizio_getconcorsoattivo.aspx", risposta({"False", "5"}));
        o.a(10150 + 1301);
        ASSERT_EQ(app.pages.paginaCorrente(), "home");
        EXPECT_FALSE(app.stage.find("pop_registrati_scorri"));
        EXPECT_EQ(app.stato.nConcorsoAttivoPromo, 5);
    }
}

}  // namespace
}  // namespace tizzo
