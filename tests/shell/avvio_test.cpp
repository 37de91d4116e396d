#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::AppWorld;

TEST(Avvio, FirstLaunchWipesNothingButMarksTheVersion) {
    AppWorld w;
    App& app = w.start();
    EXPECT_FALSE(app.stato.loggato);
    EXPECT_EQ(app.stato.user_id, "");
    EXPECT_EQ(app.stato.user_nick, "");
    EXPECT_EQ(w.hp->files.readDocument("vers_sfide.txt"), "True");
    EXPECT_EQ(w.hp->facebook.logouts, 1) << "the Facebook session is ended once";
    EXPECT_EQ(app.stato.user_livello, 1);
    EXPECT_EQ(app.stato.paginaAperta, "home");
    EXPECT_EQ(app.pages.paginaCorrente(), "") << "no page until the first contest answer";
}

TEST(Avvio, ProfileOfAnOlderVersionIsDroppedOnceThenKept) {
    AppWorld w;
    w.preset("id.txt", "42");
    w.preset("nick.txt", "Tizio");
    App& first = w.start();
    EXPECT_FALSE(first.stato.loggato);
    EXPECT_FALSE(w.hp->files.readDocument("id.txt").has_value());

    AppWorld again;
    again.preset("vers_sfide.txt", "True");
    again.preset("id.txt", "42");
    again.preset("nick.txt", "Tizio");
    App& second = again.start();
    EXPECT_TRUE(second.stato.loggato);
    EXPECT_EQ(second.stato.user_id, "42");
    EXPECT_EQ(second.stato.user_nick, "Tizio");
    EXPECT_EQ(again.hp->facebook.logouts, 0);
}

TEST(Avvio, ProfileFilesAreRestoredByTheirRules) {
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    w.preset("id.txt", "7");
    w.preset("nick.txt", "Caio");
    w.preset("mail.txt", "caio@example.org");
    w.preset("codice.txt", "X1");
    w.preset("tipologin.txt", "1");
    w.preset("notifiche.txt", "3");
    w.preset("loggato_with_fb.txt", "True");  // only "true" gives true
    w.preset("loggato_with_tw.txt", "true");
    w.preset("codicecontest.txt", "true");
    App& app = w.start();
    const auto& s = app.stato;
    EXPECT_TRUE(s.loggato);
    EXPECT_EQ(s.user_mail, "caio@example.org");
    EXPECT_EQ(s.user_codice, "X1");
    EXPECT_EQ(s.tipoLogin, "1");
    EXPECT_EQ(s.notifiche, 3);
    EXPECT_FALSE(s.loggato_with_fb);
    EXPECT_TRUE(s.loggato_with_tw);
    EXPECT_TRUE(s.codiceContest);
    EXPECT_TRUE(w.hp->facebook.installs.empty());
}

TEST(Avvio, EmptyIdFileCountsAsAbsent) {
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    w.preset("id.txt", "");
    w.preset("nick.txt", "Sempronio");
    App& app = w.start();
    EXPECT_FALSE(app.stato.loggato);
    EXPECT_EQ(app.stato.user_nick, "Sempronio");
}

TEST(Avvio, FacebookActivationIsReportedForAFacebookLogin) {
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    w.preset("loggato_with_fb.txt", "true");
    w.hp->settings.set("fbAppId", "123456789012345");
    w.start();
    EXPECT_EQ(w.hp->facebook.installs, std::vector<std::string>{"123456789012345"});
}

TEST(Avvio, LogoutForgetsThePlayerButKeepsCountersInMemory) {
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    w.preset("id.txt", "7");
    w.preset("notifiche.txt", "2");
    w.preset("codicecontest.txt", "true");
    App& app = w.start();
    app.stato.user_livello = 6;
    app.logoutApp();
    EXPECT_FALSE(app.stato.loggato);
    EXPECT_EQ(app.stato.user_id, "");
    EXPECT_EQ(app.stato.notifiche, 2);
    EXPECT_TRUE(app.stato.codiceContest);
    EXPECT_EQ(app.stato.user_livello, 6);
    for (const char* f : {"id.txt", "notifiche.txt", "codicecontest.txt"})
        EXPECT_FALSE(w.hp->files.readDocument(f).has_value()) << f;
    EXPECT_EQ(w.hp->files.readDocument("vers_sfide.txt"), "True");
}

TEST(Avvio, FontChoiceByPlatformAndModel) {
    struct Case {
        const char* platform;
        const char* model;
        int size;
        const char* font;
    } cases[] = {
        {"Android", "Nexus", 20, "Rockwell"},
        {"Win", "PC", 20, "ROCKWELL"},
        {"iPhone OS", "iPhone", 20, "Rockwell"},
        {"iPhone OS", "iPad", 40, "Rockwell"},
    };
    for (const auto& c : cases) {
        AppWorld w(1, c.model, c.platform);
        App& app = w.start();
        EXPECT_EQ(app.stato.fontsize, c.size) << c.platform << ' ' << c.model;
        EXPECT_EQ(app.stato.font, c.font) << c.platform;
    }
}

TEST(Avvio, SettingsAndLayoutValues) {
    AppWorld w;
    w.hp->settings.set("link_servizi", "http://127.0.0.1:9/");
    w.hp->settings.set("visible_width", "1136");
    App& app = w.start();
    EXPECT_EQ(app.stato.link_servizi, "http://127.0.0.1:9/");
    EXPECT_EQ(app.stato.middleX, 658);
    EXPECT_EQ(app.stato.middleY, 320);
    EXPECT_EQ(app.stato.leftX, 90);
    EXPECT_EQ(app.stato.rightX, 1226);
}

}  // namespace
}  // namespace tizzo
