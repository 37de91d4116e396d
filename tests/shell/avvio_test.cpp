/*
 * Starts the whole app on prepared document files and checks the state that start-up builds from
 * them. Each world has its own documents folder: files and settings are put in place first, then
 * start reads them, and the test looks at the state, the files left and the calls made to
 * Facebook. The marker vers_sfide.txt decides whether an existing profile is kept, so a test that
 * wants its profile read writes the marker first. Damaged or odd files must never stop start-up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/app_fixture.h"
#include "support/log_capture.h"

namespace tizzo {
namespace {

using testing::AppWorld;
using testing::LogCapture;

// With no marker, start-up writes it and ends the Facebook session even though there is no profile
// to drop. The level starts at 1, not 0.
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
    // No marker is preset here, so the profile counts as an older version's and id.txt is deleted,
    // not just ignored.
    AppWorld w;
    w.preset("id.txt", "42");
    w.preset("nick.txt", "Tizio");
    App& first = w.start();
    EXPECT_FALSE(first.stato.loggato);
    EXPECT_FALSE(w.hp->files.readDocument("id.txt").has_value());

    // A second world stands for the next launch: the same profile with the marker present is kept,
    // and no Facebook logout takes place.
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
    // The "True" in loggato_with_fb.txt was read as false, so no Facebook activation is reported.
    EXPECT_TRUE(w.hp->facebook.installs.empty());
}

// Only the id signs a player in: the nickname is still loaded, but loggato stays false.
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
    // Must be set before start, which reads the app id when it reports the activation. No id.txt
    // is needed for that report.
    w.hp->settings.set("fbAppId", "123456789012345");
    w.start();
    EXPECT_EQ(w.hp->facebook.installs, std::vector<std::string>{"123456789012345"});
}

// The files and the values in memory part ways here: the count, the contest flag and the level
// keep their values until the app ends, but notifiche.txt and codicecontest.txt are gone, so the
// next launch cannot restore them.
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
    // The marker has to survive a logout, or the next launch would take the profile for an older
    // version's and drop it.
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
        // The world takes the model before the platform, the reverse of the table's order.
        AppWorld w(1, c.model, c.platform);
        App& app = w.start();
        EXPECT_EQ(app.stato.fontsize, c.size) << c.platform << ' ' << c.model;
        EXPECT_EQ(app.stato.font, c.font) << c.platform;
    }
}

TEST(Avvio, SettingsAndLayoutValues) {
    AppWorld w;
    w.hp->settings.set("link_servizi", "http://127.0.0.1:9/");
    // The layout follows from this width and a left edge of 90: the right edge is 90 + 1136 = 1226
    // and the middle 90 + 1136 / 2 = 658.
    w.hp->settings.set("visible_width", "1136");
    App& app = w.start();
    EXPECT_EQ(app.stato.link_servizi, "http://127.0.0.1:9/");
    EXPECT_EQ(app.stato.middleX, 658);
    EXPECT_EQ(app.stato.middleY, 320);
    EXPECT_EQ(app.stato.leftX, 90);
    EXPECT_EQ(app.stato.rightX, 1226);
}

// What a damaged profile file holds, and what start-up makes of it.
TEST(Avvio, IdAndCountFilesAreReadStrictly) {
    // Blanks around the number are dropped; what is left must be plain decimal digits, with no
    // sign, no leading zero and nothing in between. An id may have 18 digits and a count 9: the
    // rows with 19 and 10 are refused. A refused id means nobody is signed in, a refused count
    // means 0.
    struct Caso {
        const char* id;
        const char* notifiche;
        const char* userId;  // nullptr: nobody signed in
        int conteggio;
    } casi[] = {
        {"42", "12", "42", 12},
        {" 42 ", " 3\n", "42", 3},
        {"42\n", "0", "42", 0},
        {"\r\n\t77\r\n", "999999999", "77", 999999999},
        {"123456789012345678", "7", "123456789012345678", 7},
        {"\x01\xff\x02", "12abc", nullptr, 0},
        {"0x10", "0x10", nullptr, 0},
        {"-4", "-1", nullptr, 0},
        {"+4", "+1", nullptr, 0},
        {"042", "007", nullptr, 0},
        {"4 2", "1 2", nullptr, 0},
        {"1234567890123456789", "1234567890", nullptr, 0},
        {"4e2", "1e3", nullptr, 0},
        {" \n", "", nullptr, 0},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string("id '") + c.id + "', count '" + c.notifiche + "'");
        // Made anew for each case and before the world, so it hears the whole of start-up and
        // nothing from the case before.
        LogCapture log;
        AppWorld w;
        w.preset("vers_sfide.txt", "True");
        w.preset("id.txt", c.id);
        w.preset("notifiche.txt", c.notifiche);
        App& app = w.start();
        EXPECT_EQ(app.stato.loggato, c.userId != nullptr);
        EXPECT_EQ(app.stato.user_id, c.userId ? c.userId : "");
        EXPECT_EQ(app.stato.notifiche, c.conteggio);
        // An id file holding only blanks counts as absent, so no log line is asked for; other
        // refused text must be named in the log.
        if (!c.userId && std::string(c.id).find_first_not_of(" \n") != std::string::npos) {
            EXPECT_TRUE(log.mentions("id.txt")) << "said in the log";
        }
        // A count of 0 has two sources: a file that says "0", or is empty, is no fault, while any
        // other text was refused and must be logged.
        if (c.conteggio == 0 && std::string(c.notifiche) != "0" && *c.notifiche) {
            EXPECT_TRUE(log.mentions("notifiche.txt")) << "said in the log";
        }
    }
}

// A FIFO would block start-up for ever, a device would be read without end, a huge file
// would be read whole: each counts as absent, and start-up goes on.
TEST(Avvio, ProfileFilesThatAreNotSmallRegularFilesCountAsAbsent) {
    LogCapture log;
    AppWorld w;
    w.preset("vers_sfide.txt", "True");
    const auto& d = w.docs.path();
    ASSERT_EQ(::mkfifo((d / "id.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", d / "nick.txt");
    // resize_file needs an existing file, so one byte is written first; growing it to 1 GiB then
    // costs no writing of data.
    std::ofstream(d / "mail.txt").put('m');
    std::filesystem::resize_file(d / "mail.txt", std::uintmax_t{1} << 30);
    ASSERT_EQ(::mkfifo((d / "notifiche.txt").c_str(), 0600), 0);
    w.preset("codice.txt", "X1");
    App& app = w.start();
    EXPECT_FALSE(app.stato.loggato);
    EXPECT_EQ(app.stato.user_id, "");
    EXPECT_EQ(app.stato.user_nick, "");
    EXPECT_EQ(app.stato.user_mail, "");
    EXPECT_EQ(app.stato.notifiche, 0);
    // One bad file does not spoil the others: each is judged by itself.
    EXPECT_EQ(app.stato.user_codice, "X1") << "the sound files are still read";
    for (const char* f : {"id.txt", "nick.txt", "mail.txt", "notifiche.txt"})
        EXPECT_TRUE(log.mentions(f)) << f;
    // A later login writes over them as plain files.
    app.writeFile("id.txt", "42");
    // id.txt was a FIFO, and opening one for writing waits until somebody reads it. writeFile
    // therefore has to put a new file in its place and not write through the old name.
    EXPECT_EQ(app.readFile("id.txt"), std::make_pair(true, std::string("42")));
}

}  // namespace
}  // namespace tizzo
