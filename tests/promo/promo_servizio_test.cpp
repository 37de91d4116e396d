// The contest intro and the promotions page against the reference web service on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "home/home_mondo.h"
#include "server/servizio_di_prova.h"

namespace tizzo {
namespace {

using testing::SessioneHome;
using testing::TempDir;

// The operator starts a contest with a picture; a player sees the intro, then home, and signs
// in there; the operator gives him a coupon of 2 hours, which the service pushes through its
// feed; he activates it and it runs out on both clocks.
TEST(PromoServizio, AContestIntroThenACouponActivatedCountedDownAndGone) {
    prova::ServizioDiProva servizio;
    const std::string id = servizio.registra("mario@example.it", "Mario");
    std::filesystem::create_directories(servizio.media() / "coupon");
    std::filesystem::copy_file(std::string(TIZZO_ASSET_DIR) + "/image/home/home_credits.png",
                               servizio.media() / "concorso.jpg");
    std::filesystem::copy_file(std::string(TIZZO_ASSET_DIR) + "/image/promo/promo_timer.png",
                               servizio.media() / "coupon" / "sconto.png");
    ASSERT_EQ(servizio.admin({"contest", "start", "--number", "7", "--type", "1", "--picture",
                              "concorso.jpg"}),
              0);
    SessioneHome s("http://127.0.0.1:" + std::to_string(servizio.porta()) + "/", {}, {},
                   /*pushFeed=*/true);

    // Contest answer at 100, picture asked then and in at 150.
    EXPECT_EQ(s.run("wait 149\npage\nfind immagineConcorso\nwait 1\nfind immagineConcorso\n"),
              "page=intro_concorso\nimmagineConcorso absent\n"
              "immagineConcorso x=658 y=320 alpha=1 visible=true\n");
    EXPECT_EQ(s.run("wait 4999\nstate paginaAperta\n"), "paginaAperta=home\n");
    EXPECT_EQ(s.app().pages.paginaRichiesta(), "intro_concorso");
    s.run("wait 1\n");
    EXPECT_EQ(s.app().pages.paginaRichiesta(), "home") << "5000 ms after the picture";
    EXPECT_EQ(s.run("wait 1301\npage\n"), "page=home\n");
    // Signing in on this device gives the service its feed token.
    EXPECT_EQ(s.run("tap tastoLogin\nwait 1000\ntype insertname_boxtesto1 mario@example.it\n"
                    "type insertname_boxtesto2 Mario\ntap login\nwait 1500\n"
                    "state loggato\n"),
              "loggato=true\n");
    // His contest data complete, as the profile file says: the promotions button leads to
    // the coupons rather than to the form.
    s.run("set tipoLogin 1\n");

    ASSERT_EQ(servizio.admin({"coupon", "give", "--player", id, "--title", "Sconto 20%", "--hours",
                              "2", "--picture", "sconto.png"}),
              0);
    EXPECT_EQ(s.run("find tasto3\n").find("visible=true"), std::string::npos);
    // The feed is asked every 5 s: the push "4" arrives with the next poll, and the banner
    // shows the service's text.
    std::string banner;
    for (int i = 0; i < 60 && banner.find("Nuovo buono sconto") == std::string::npos; ++i)
        banner = s.run("wait 100\ntext bannerTesto\n");
    EXPECT_EQ(banner, "bannerTesto text=\"Nuovo buono sconto: Sconto 20%\"\n");
    s.run("wait 500\nsettle\n");
    EXPECT_NE(s.run("find tasto3\n").find("visible=true"), std::string::npos);
    s.run("tap tasto3\nwait 1400\nsettle\n");
    EXPECT_EQ(s.run("page\ntext promo_titolo_1\nfind promo_riga_2\n"),
              "page=promo\npromo_titolo_1 text=\"Sconto 20%\"\npromo_riga_2 absent\n");
    EXPECT_EQ(s.run("tap promo_attiva_1\nalert\npress 2\ntext promo_tempo_1\n"),
              "alert Attiva la promozione | Vieni nel Rovenza Grill che preferisci! Il buono "
              "sconto è valido per 2 ore dall'attivazione. Non perdere tempo! | Annulla | "
              "Conferma\npromo_tempo_1 text=\"02:00:00\"\n");
    s.run("settle\nrequests\n");
    // The service's clock now stands 1 s before the end, the game's reaches it tick by tick.
    ASSERT_EQ(servizio.admin({"clock", "advance", "7199"}), 0);
    s.run("wait 3599000\nwait 3599000\n");  // the driver waits at most an hour at a time
    const std::string quasi = s.run("text promo_tempo_1\n");
    EXPECT_TRUE(quasi == "promo_tempo_1 text=\"00:00:01\"\n" ||
                quasi == "promo_tempo_1 text=\"00:00:02\"\n")
        << quasi;
    s.run("requests\n");
    ASSERT_EQ(servizio.admin({"clock", "advance", "2"}), 0);
    s.run("wait 2000\n");
    const std::string dopo = s.run("requests\n");
    std::size_t liste = 0;
    for (std::size_t p = 0; (p = dopo.find("servizio_getCouponList", p)) != std::string::npos; ++p)
        ++liste;
    EXPECT_EQ(liste, 1u) << "the expired row asks for the list once\n" << dopo;
    s.run("settle\n");
    EXPECT_EQ(s.run("find promo_riga_1\n"), "promo_riga_1 absent\n")
        << "the service no longer lists it";
}

}  // namespace
}  // namespace tizzo
