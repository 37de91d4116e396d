// The home page and its account pop-ups against a stub service on loopback.
#include <gtest/gtest.h>

#include "home/account/pop_registrati.h"
#include "home/home_mondo.h"
#include "platform/sdl/font_library.h"
#include "support/riquadro.h"
#include "support/stub_server.h"

namespace tizzo {
namespace {

using testing::risposta;
using testing::SessioneHome;
using testing::StubServer;

// Drives the home page with scripts against a stub service whose answers each test chooses, and
// checks the phase, the pop-ups' positions, the calls made and the profile files. Phase 0 is home
// with the pop-ups closed, 1 the login panel, 2 the consent pop-up and 3 the registration. Stub
// supplies the start-up answers, SessioneHome runs the game on its address, and aHome must come
// before the page is read. An answer set later replaces the earlier one for the same path, so it
// has to be set before the tap that makes the call. The Concorso fixture repeats the set-up with a
// contest running, which selects the long registration form.
const char* const kLogin = "/rovenza/servizio_login_sfide.aspx";
const char* const kRegistrati = "/rovenza/servizio_registrati_sfide.aspx";

// Holds the web side of a test. It is declared before the session in each test, so it outlives the
// driver that calls it.
struct Stub {
    StubServer stub;
    // The default contest answer is a refusal, which gives the short registration form. The coupon
    // list is empty by default, so a test that needs tasto3 has to set its own answer or show the
    // button itself.
    explicit Stub(const std::string& concorso = risposta({"False", "0"})) {
        stub.answer("/rovenza/test_online.html", risposta({"True"}));
        stub.answer("/rovenza/servizio_getconcorsoattivo.aspx", concorso);
        stub.answer("/rovenza/servizio_getlivello.aspx", risposta({"True", "3"}));
        stub.answer("/rovenza/servizio_getCouponList.aspx",
                    risposta({"True", "1700000000", "<lista/>"}));
        stub.answer("/rovenza/servizio_logout.aspx", risposta({"True"}));
    }
    // Counts the calls to one service page. The comparison is on the path without the query, and
    // the argument is the bare page name: kLogin and kRegistrati already carry the folder and
    // would never match here.
    int quante(const std::string& endpoint) {
        int n = 0;
        for (const auto& r : stub.requests()) n += r.path == "/rovenza/" + endpoint;
        return n;
    }
};

// The steps share one session, and each starts from the phase in which the one before ended, so
// their order is part of the test.
TEST(HomeFasi, EachEventLeadsToItsPhase) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    struct Passo {
        const char* evento;
        std::string rispostaLogin;  // what the login call answers from this step on
        int fase;
        double pannello, privacy, registrati;  // the pop-ups' y once the moves are over
    };
    // The fourth child is the consent: "0" leads to the consent pop-up instead of signing in,
    // while "1" in the last step lets the player in. The third child is the code and the seventh
    // the contest flag.
    const std::string conosciutoSenzaConsenso = risposta({"True", "41", "", "0", "", "0", "False"});
    // Positions are rest positions on a screen 640 units high: 0 or 70 is in view, while 1000 and
    // -1000 are below and above it. Where the answer is empty, the last one set stays in force, so
    // the third consent tap is again answered with a missing consent and phase 2 holds.
    const Passo passi[] = {
        {"tap tastoLogin", "", 1, 0, 1000, 1000},
        {"tap tasto_indietro", "", 0, -1000, 1000, 1000},
        {"tap tastoGioca\nwait 500\ntap scegliGiocoTasto2", "", 1, 0, 1000, 1000},
        {"tap registrati", "", 3, -1000, 1000, 0},
        {"tap tasto_indietro", "", 1, 0, 1000, 1000},
        {"tap login\nsettle", conosciutoSenzaConsenso, 2, -1000, 70, 1000},
        {"tap pop_privacy_login", "", 2, -1000, 70, 1000},  // box 1 unticked: no call
        {"tap pop_privacy_check1\ntap pop_privacy_login\nsettle", "", 2, -1000, 70, 1000},
        {"tap tasto_indietro", "", 1, 0, 1000, 1000},
        {"tap login\nsettle\npress 1", risposta({"False"}), 1, 0, 1000, 1000},
        {"tap login\nsettle", risposta({"True", "41", "C0D", "1", "", "0", "True"}), 0, -1000, 1000,
         1000},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.evento);
        if (!p.rispostaLogin.empty()) st.stub.answer(kLogin, p.rispostaLogin);
        // The extra wait lets the moves finish, since the checks below compare exact positions.
        s.run(std::string(p.evento) + "\nwait 600\n");
        EXPECT_EQ(s.fase(), p.fase);
        EXPECT_EQ(s.y("pannelloLogin"), p.pannello);
        EXPECT_EQ(s.y("pop_privacy"), p.privacy);
        EXPECT_EQ(s.y("pop_registrati"), p.registrati);
        // The flag covers the three pop-up phases alike, not just the login panel.
        EXPECT_EQ(s.home().stato.loginAperto, p.fase != 0);
    }
    EXPECT_TRUE(s.app().stato.loggato);
    // Both values come from the last answer: C0D is its third child, and the final "True" is
    // written to the file in lower case.
    EXPECT_EQ(s.file("codice.txt"), "codice.txt=C0D\n");
    EXPECT_EQ(s.file("codicecontest.txt"), "codicecontest.txt=true\n");
    // Four taps reach the service: the first login, the consent with box 1 ticked, the refused
    // login and the accepted one. The tap on the consent button with box 1 unticked adds none.
    EXPECT_EQ(st.quante("servizio_login_sfide.aspx"), 4);
}

// Runs twice on fresh sessions, without and with the second box, to show that box 2 is optional
// and merely changes the value sent.
TEST(HomeConsenso, TheContinueButtonWaitsForBox1AndTheCallCarriesTheChoices) {
    for (bool newsletter : {false, true}) {
        SCOPED_TRACE(newsletter ? "newsletter" : "no newsletter");
        Stub st;
        // The missing consent in the fourth child is what opens the consent pop-up after the first
        // login.
        st.stub.answer(kLogin, risposta({"True", "41", "", "0", "", "0", "false"}));
        SessioneHome s(st.stub.base());
        s.aHome();
        s.run(
            "tap tastoLogin\nwait 500\ntype insertname_boxtesto1 a@b.it\n"
            "type insertname_boxtesto2 Anna\ntap login\nsettle\nwait 500\n");
        ASSERT_EQ(s.fase(), 2);
        EXPECT_EQ(s.run("find pop_privacy_login\n"),
                  "pop_privacy_login x=658 y=460 alpha=0.7 visible=true\n");
        // The dimmed button must not call: the count stays at the single login made so far.
        s.run("tap pop_privacy_login\nsettle\n");
        EXPECT_EQ(st.quante("servizio_login_sfide.aspx"), 1);
        if (newsletter) s.run("tap pop_privacy_check2\n");
        // Set before box 1 is ticked and the button tapped, so that the second call finds the
        // consent recorded and signs the player in.
        st.stub.answer(kLogin, risposta({"True", "41", "", "1", "", "0", "1"}));
        s.run("tap pop_privacy_check1\ntap pop_privacy_login\nsettle\nwait 500\n");
        const auto req = st.stub.targets();
        std::string ultimo;
        // Both login calls match, and the loop keeps the last one, which is the call made from the
        // consent pop-up.
        for (const auto& t : req)
            if (t.find("login_sfide") != std::string::npos) ultimo = t;
        // The call repeats the e-mail and nickname typed on the login panel and adds fase=2 with
        // the two choices, so the service can tell it from the first.
        EXPECT_NE(ultimo.find("?mail=a%40b%2Eit&nick=Anna&fase=2&privacy=1&consenso_newsletter=" +
                              std::string(newsletter ? "1" : "0") + "&deviceToken="),
                  std::string::npos)
            << ultimo;
        EXPECT_EQ(s.fase(), 0);
        EXPECT_EQ(s.file("codicecontest.txt"), "codicecontest.txt=false\n") << "\"1\" is not set";
        EXPECT_EQ(s.file("nick.txt"), "nick.txt=Anna\n");
    }
}

// The form is filled once and then submitted for each code, so the test also shows that a refusal
// leaves the typed text and the ticks in place for another try.
TEST(HomeRegistrazione, EachRefusalCodeShowsItsAlertAndKeepsThePopUp) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    s.run(
        "tap tastoLogin\nwait 500\ntap registrati\nwait 500\n"
        "type insertname_boxtesto_reg1 a@b.it\ntype insertname_boxtesto_reg2 Anna\n"
        "tap pop_registrati_check1\n");
    // A null text means that no alert may appear for that code, which holds for "7" and for an
    // empty code. The other texts are compared whole, with title and button.
    const std::pair<const char*, const char*> casi[] = {
        {"1", "Devi inserire correttamente E-Mail e Nickname"},
        {"2", "Devi autorizzare il trattamento dei tuoi dati"},
        {"3", "Devi accosentire al regolamento e alla privacy per l'iniziativa"},
        {"4", "Inserisci tutti i dati aggiuntivi per partecipare all'iniziativa"},
        {"5", "E-Mail già registrata"},
        {"6", "Nickname già registrato"},
        {"7", nullptr},  // the birth-date alert is the app's own
        {"", nullptr},
    };
    for (const auto& [codice, testo] : casi) {
        SCOPED_TRACE(codice);
        // A refusal is "False" followed by the code as second child, the place where a success
        // carries the account id.
        st.stub.answer(kRegistrati, risposta({"False", codice}));
        s.run("tap pop_registrati_registrati\nsettle\n");
        EXPECT_EQ(s.run("alert\n"), testo ? std::string("alert Attenzione | ") + testo + " | OK\n"
                                          : std::string("alert none\n"));
        // Pressed only when an alert is up. It has to be closed before the next round taps the
        // form again.
        if (testo) s.run("press 1\n");
        EXPECT_EQ(s.fase(), 3);
        // The overlay must be gone after a refusal as well, or the form would stay blocked.
        EXPECT_FALSE(s.app().stato.inpausa);
        EXPECT_EQ(s.home().campi.valore("insertname_boxtesto_reg2"), "Anna");
        EXPECT_EQ(s.app().stato.tipoLogin, "0");
        EXPECT_EQ(s.file("id.txt"), "id.txt absent\n");
    }
}

// Counts calls to detect a listener left behind by the first build of home, since a doubled
// listener would show no difference on the badge.
TEST(HomeNotifiche, APushShowsTheBadgeAndTwoBuildsKeepOneListener) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    // The event is dispatched from inside the loop's runEvent, not straight from the test body.
    auto evento = [&](const std::string& tipo) {
        s.hp().loop.runEvent([&] {
            s.hp().loop.dispatchAppEvent("receiveNotification", {{"type", tipo}});
        });
    };
    EXPECT_FALSE(s.hp().stage.find("notificheHome")->visible);
    // Type 5 must leave the badge hidden, which shows that the badge depends on the type and not
    // on the mere arrival of a notification.
    evento("5");
    EXPECT_FALSE(s.hp().stage.find("notificheHome")->visible);
    evento("2");
    EXPECT_TRUE(s.hp().stage.find("notificheHome")->visible) << "without a rebuild";
    // Leaving for the ranking page and coming back builds home a second time in the same session.
    s.run("goto classifica\nwait 2500\ngoto home\nwait 2500\n");
    s.app().stato.user_id = "41";
    // Taken after the rebuild, so the calls made while building do not count. One notification of
    // type 4 must then add exactly one coupon call: two listeners would give prima + 2.
    const int prima = st.quante("servizio_getCouponList.aspx");
    evento("4");
    s.run("settle\n");
    EXPECT_EQ(st.quante("servizio_getCouponList.aspx"), prima + 1);
}

// Uses raw touches at fixed points where a tap by name would not do, because what matters is which
// object on top receives the touch.
TEST(HomeTasti, ChoicesCreditsAndTheCouponButton) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    // The veil closes outside the options' box only.
    s.run("tap tastoGioca\nwait 500\ntouch began 658 320\ntouch ended 658 320\n");
    EXPECT_TRUE(s.hp().stage.find("scegliGioco")->visible);
    // 200 units below the previous touch, and outside the box this time.
    s.run("touch began 658 520\ntouch ended 658 520\nwait 500\n");
    EXPECT_FALSE(s.hp().stage.find("scegliGioco")->visible);
    // 600 is the button's rest position, so closing the choices must bring it back there.
    EXPECT_EQ(s.y("tastoGioca"), 600);
    // While the credits are shown no other button acts; a touch on them closes them.
    s.run("tap credits_tasto\nwait 500\n");
    EXPECT_TRUE(s.home().stato.creditsAperti);
    // The point lies on the login button. The touch goes to the guard instead, so the phase stays
    // 0.
    s.run("touch began 988 40\ntouch ended 988 40\nwait 500\n");
    EXPECT_EQ(s.fase(), 0) << "the login button is covered by the credits' guard";
    s.run("tap credits\nwait 500\n");
    EXPECT_FALSE(s.home().stato.creditsAperti);
    // Signed out, the classic game goes through help whatever the level.
    s.app().stato.user_livello = 5;
    // The level alone would allow the game to start directly. It is set after home is built and
    // without a signed-in player, so help must still come first.
    s.run("tap tastoGioca\nwait 500\ntap scegliGiocoTasto1\nwait 1400\npage\n");
    EXPECT_EQ(s.run("page\n"), "page=help\n");
}

// Follows the button from a signed-in start to the logout, with an answer that lists one coupon
// instead of the empty default.
TEST(HomeTasti, Tasto3ShowsOnlyWhenTheCouponAnswerListsOne) {
    Stub st;
    st.stub.answer("/rovenza/servizio_getCouponList.aspx",
                   risposta({"True", "1700000000", "<lista><c><v>1</v></c></lista>"}));
    SessioneHome s(st.stub.base(), {}, [](HeadlessPlatform&) {});
    // The profile is given twice, as files on disk and as state fields, and both have to be in
    // place before aHome builds the page.
    std::ofstream(s.docs / "id.txt") << "41";
    std::ofstream(s.docs / "nick.txt") << "Anna";
    // The profile is read at start-up, which has run: set what it would have read.
    s.app().stato.user_id = "41";
    s.app().stato.user_nick = "Anna";
    s.app().stato.loggato = true;
    s.aHome();
    // One more settle, so that a coupon answer still under way is handled before the button is
    // read.
    s.run("settle\n");
    EXPECT_TRUE(s.hp().stage.find("tasto3")->visible);
    EXPECT_EQ(s.frame("tastoLogin"), 2);
    EXPECT_TRUE(s.hp().stage.find("giocatoreHome")->effectivelyVisible());
    EXPECT_EQ(s.run("text giocatoreNick\n"), "giocatoreNick text=\"Anna\"\n");
    // Logs out, because a player is signed in: the login panel opens and what belongs to the
    // player disappears.
    s.run("tap tastoLogin\nsettle\nwait 500\n");
    EXPECT_FALSE(s.hp().stage.find("tasto3")->visible) << "hidden again after a logout";
    EXPECT_FALSE(s.hp().stage.find("giocatoreHome")->visible) << "nobody signed in";
    EXPECT_EQ(s.fase(), 1);
}

// Follows the fields through two covers, the exit pop-up and the overlay, and checks that they
// return after each.
TEST(HomeCampi, NoFieldShowsOverTheExitPopUpOrTheOverlay) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    s.run("tap tastoLogin\nwait 500\n");
    // Asks whether the field shows within the screen of 1316 by 640 units, so the checks cover its
    // position as well as its flags.
    auto visibile = [&](const char* nome) {
        return s.hp().textFields.find(nome)->onScreen(1316, 640);
    };
    ASSERT_TRUE(visibile("insertname_boxtesto1"));
    // The back key brings up the exit pop-up. A wait of 17 ms covers one frame, the time the
    // fields need to follow.
    s.run("key back\nwait 17\n");
    EXPECT_FALSE(visibile("insertname_boxtesto1"));
    EXPECT_FALSE(visibile("insertname_boxtesto2"));
    // The pop-up is already closed at this point, but the fields are checked just after the next
    // wait, because they follow on a later frame.
    s.run("tap tastoEsciNo\nwait 10\n");
    EXPECT_FALSE(s.app().stato.inpausaBack);
    s.run("wait 17\n");
    EXPECT_TRUE(visibile("insertname_boxtesto1")) << "one frame after it closes";
    // No settle follows, so the login call is still open and the overlay up when the fields are
    // checked.
    s.run("tap login\nwait 17\n");
    EXPECT_TRUE(s.app().stato.inpausa);
    EXPECT_FALSE(visibile("insertname_boxtesto1")) << "the overlay is up";
    // The touch falls while the overlay is up and must change nothing. Only then is the call
    // settled. This stub has no login answer set, and the alert that results is closed by press 1
    // before the fields may return.
    s.run("touch began 658 600\ntouch ended 658 600\nsettle\npress 1\nwait 17\n");
    EXPECT_EQ(s.fase(), 1);
    EXPECT_TRUE(visibile("insertname_boxtesto1")) << "back once the answer is handled";
}

// The typed text takes the labels' face and size, whatever the platform's base size (40 on
// tablets and the desktop), so an ordinary e-mail address fits its field.
TEST(HomeCampi, TypedTextTakesTheLabelsFaceAndAnEMailFitsItsField) {
    Stub st;
    SessioneHome s(st.stub.base());
    // Must precede aHome, since the fields are created with the page. The value 40 differs from
    // the expected 28, so a field that took the base size would be caught.
    s.app().stato.fontsize = 40;
    s.aHome();
    s.run("tap tastoLogin\nwait 500\ntap registrati\nwait 500\n");
    // Measures with the font code of the SDL platform, because the headless fields draw no text
    // whose width could be read.
    FontLibrary fonts;
    for (const char* nome : {"insertname_boxtesto1", "insertname_boxtesto_reg1"}) {
        auto f = s.hp().textFields.find(nome);
        ASSERT_TRUE(f) << nome;
        EXPECT_TRUE(f->bold) << nome;
        EXPECT_EQ(f->fontSize, 28) << nome << ": the labels' size";
        TTF_Font* face = fonts.font(f->font, static_cast<int>(f->fontSize), f->bold);
        ASSERT_TRUE(face);
        int w = 0, h = 0;
        // Gives the size of the address in the very face, size and weight of the field. Both
        // comparisons are strict, so text exactly as wide as the field fails too.
        TTF_SizeUTF8(face, "anna.rossi@example.com", &w, &h);
        EXPECT_LT(w, f->width) << nome;
        EXPECT_LT(h, f->height) << nome;
    }
}

// Each consent text starts just right of its tick box, in the registration and the consent
// pop-ups alike.
TEST(HomeRegistrazione, ConsentTextsStandBesideTheirBoxes) {
    // The default stub gives the short form, with two consents in each pop-up, which is why the
    // loop below stops at 2.
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    for (const char* prefisso : {"pop_registrati_", "pop_privacy_"}) {
        for (int k = 1; k <= 2; ++k) {
            auto box = s.hp().stage.find(prefisso + std::string("check") + std::to_string(k));
            ASSERT_TRUE(box);
            // The consent pop-up's texts have no names: the picture at the box's height.
            std::shared_ptr<DisplayObject> testo;
            // Looks among the siblings of the box for a consent picture with the same y, which
            // ties each text to its own row. If none matches, the pointer stays empty and the
            // assertion below stops the test.
            for (const auto& c : box->parent()->children())
                if (auto img = std::dynamic_pointer_cast<Image>(c);
                    img && img->path().find("consenso_testo") != std::string::npos &&
                    img->y == box->y)
                    testo = img;
            ASSERT_TRUE(testo) << prefisso << k;
            // The gap runs from the right edge of the box to the left edge of the text. At least
            // 10 units keep them apart, and at most 40 keep them visibly together.
            const double spazio = testing::riquadro(*testo).x0 - testing::riquadro(*box).x1;
            EXPECT_GE(spazio, 10) << prefisso << k;
            EXPECT_LE(spazio, 40) << prefisso << k;
        }
    }
}

// The upper row (badge, credits, login) leaves a gap between its buttons; the coupon button,
// which stands higher (587), lines up with its neighbours at the foot of the screen.
TEST(HomeTasti, TheUpperRowLeavesGapsAndTheCouponButtonLinesUpWithItsNeighbours) {
    Stub st;
    SessioneHome s(st.stub.base());
    s.aHome();
    // Returns the rectangle an object covers on the stage. Edges are compared, not the x and y
    // fields, since those need not lie on an edge.
    auto box = [&](const char* nome) { return testing::riquadro(*s.hp().stage.find(nome)); };
    EXPECT_LT(box("notificheHome").x1, box("credits_tasto").x0);
    EXPECT_LT(box("credits_tasto").x1, box("tastoLogin").x0);
    EXPECT_EQ(s.y("tasto3"), 587);
    // tasto3 stands at 587 while tastoGioca rests at 600, yet their lower edges must agree.
    // Changing either position or picture alone breaks this line.
    EXPECT_DOUBLE_EQ(box("tasto3").y1, box("tastoGioca").y1);
    EXPECT_DOUBLE_EQ(box("tasto3").y1, box("tastoClassifica").y1);
    EXPECT_LT(box("tastoGioca").x1, box("tasto3").x0);
    EXPECT_LT(box("tasto3").x1, box("tastoClassifica").x0);
}

// The same request to open the panel is tried with and without a stored profile, since the files
// alone must be enough to cancel it.
TEST(HomeLogin, ArrivingWithOpenLoginOpensThePanelOnlyWithoutAProfile) {
    for (bool profilo : {false, true}) {
        SCOPED_TRACE(profilo ? "profile stored" : "no profile");
        Stub st;
        SessioneHome s(st.stub.base());
        if (profilo) {
            std::ofstream(s.docs / "id.txt") << "41";
            std::ofstream(s.docs / "nick.txt") << "Anna";
        }
        // Like the files above, the flag is set before home is built, because it is the arrival on
        // the page that reads it.
        s.app().stato.openLogin = true;
        s.aHome();
        EXPECT_EQ(s.fase(), profilo ? 0 : 1);
    }
}

// Walks one session through the plug-in's outcomes: inactive, cancelled, unreadable answer and
// success. The counters run on from step to step, so each expected number includes what came
// before.
TEST(HomeFacebook, ThePluginsPathsLeadToOneSignInAndOneCall) {
    Stub st;
    // The last two children are the e-mail and the nickname of the account, which this call
    // returns in addition to the usual seven.
    st.stub.answer("/rovenza/servizio_loginfb.aspx",
                   risposta({"True", "41", "", "1", "", "1", "false", "m@x.it", "Mimmo"}));
    SessioneHome s(st.stub.base(), {}, [](HeadlessPlatform& hp) {
        hp.facebook.identity = ScriptedFacebook::Identity{"900", "", "Mimmo"};
    });
    s.aHome();
    auto& fb = s.hp().facebook;
    s.run("tap tastoLogin\nwait 500\ntap loginfb\nsettle\n");
    EXPECT_EQ(fb.logins, 0) << "inactive: nothing";
    fb.active = true;
    // A cancelled sign-in still counts as a login in the plug-in, but no identity request may
    // follow it.
    fb.cancelNextLogin = true;
    s.run("tap loginfb\nsettle\n");
    EXPECT_EQ(fb.logins, 1);
    EXPECT_TRUE(fb.requests.empty()) << "a cancelled sign-in changes nothing";
    EXPECT_FALSE(s.app().stato.inpausa);
    fb.token.reset();
    // The plug-in's reply is replaced by text that cannot be parsed. The sign-in itself succeeds,
    // so the request count rises to 1 and the chain has to stop before the web service.
    fb.rawAnswers["me"] = "<html>not json</html>";
    s.home().facebook.contaLoginFb = 0;
    s.run("tap loginfb\nsettle\n");
    EXPECT_EQ(fb.requests.size(), 1u);
    EXPECT_EQ(st.quante("servizio_loginfb.aspx"), 0) << "an answer that is no JSON";
    fb.rawAnswers.clear();
    // The token obtained in the failed try is reused: the login count stays at 2 while the call to
    // the service is made at last.
    s.run("tap loginfb\nsettle\nwait 500\n");
    EXPECT_EQ(fb.logins, 2) << "the token from the first sign-in is still current";
    EXPECT_EQ(fb.lastPermissions, (std::vector<std::string>{"user_friends", "email"}));
    EXPECT_EQ(st.quante("servizio_loginfb.aspx"), 1);
    // Keeps the last matching target with its query. The check below takes everything from fbToken
    // to the end of it, so a parameter added after the token would fail. Without the token, substr
    // would throw on the missing position.
    std::string chiamata;
    for (const auto& t : st.stub.targets())
        if (t.find("servizio_loginfb.aspx") != std::string::npos) chiamata = t;
    // The token the plug-in holds goes last, so the service can check the id is his.
    EXPECT_EQ(chiamata.substr(chiamata.find("&fbToken=")), "&fbToken=token%2D900") << chiamata;
    EXPECT_EQ(s.app().stato.user_nick, "Mimmo");
    EXPECT_EQ(s.app().stato.user_mail, "m@x.it");
    EXPECT_EQ(s.file("loggato_with_fb.txt"), "loggato_with_fb.txt=true\n");
    EXPECT_EQ(s.fase(), 0);
}

// "True" answers of each sign-in form whose account id is no plain number, or that lack
// child 2 altogether: each signs nobody in, writes no id.txt and asks no level.
TEST(HomeAccesso, AnAnswerWithoutAPlainAccountIdSignsNobodyInByAnyForm) {
    // Letters, nothing, over a million digits (2 to the 20th), a minus sign, a leading zero and
    // nineteen digits. The last would still fit a signed 64-bit integer, so the rule is stricter
    // than being able to convert the text.
    const std::vector<std::string> ids = {"abc", "",    std::string(1 << 20, '7'),
                                          "-5",  "042", "1234567890123456789"};
    // Each row describes one sign-in form: how to reach it, how to submit it once, and the state a
    // refused answer must leave. The rows differ in that state, since the login form shows an
    // alert while the other two end in the registration without one.
    const struct {
        std::string endpoint;
        std::vector<std::string> coda;  // the children after child 2
        bool facebook;
        std::string apri, prova;  // the script up to the form, and one try
        std::string alert;        // what the try shows
        int fase;                 // and where it leaves the home page
    } forme[] = {
        {"servizio_login_sfide.aspx",
         {"C0D", "1", "", "0", "true"},
         false,
         "tap tastoLogin\nwait 500\ntype insertname_boxtesto1 a@b.it\n"
         "type insertname_boxtesto2 Anna\n",
         "tap login\nsettle\nalert\npress 1\nwait 600\n",
         "alert Attenzione | Nickname o E-Mail errati | OK\n",
         1},
        // Read as a Facebook id without an account: the registration opens.
        {"servizio_loginfb.aspx",
         {"C0D", "1", "", "0", "true", "m@x.it", "Mimmo"},
         true,
         "tap tastoLogin\nwait 500\n",
         "tap loginfb\nsettle\nwait 600\nalert\n",
         "alert none\n",
         3},
        {"servizio_registrati_sfide.aspx",
         {},
         false,
         "tap tastoLogin\nwait 500\ntap registrati\nwait 500\n"
         "type insertname_boxtesto_reg1 a@b.it\ntype insertname_boxtesto_reg2 Anna\n"
         "tap pop_registrati_check1\n",
         "tap pop_registrati_registrati\nsettle\nwait 600\nalert\n",
         "alert none\n",
         3},
    };
    for (const auto& f : forme) {
        SCOPED_TRACE(f.endpoint);
        Stub st;
        SessioneHome s(st.stub.base(), {}, [&](HeadlessPlatform& hp) {
            hp.facebook.active = f.facebook;
            hp.facebook.identity = ScriptedFacebook::Identity{"900", "", "Mimmo"};
        });
        s.aHome();
        // Run once for each form. The tries that follow submit the same form again, so the script
        // of a try must leave it ready for the next.
        s.run(f.apri);
        std::vector<std::vector<std::string>> risposte;
        for (const auto& id : ids) {
            // The answer is valid apart from the id: "True", the id, then the children the form
            // normally gets. A refusal can therefore be due to the id alone.
            risposte.push_back({"True", id});
            risposte.back().insert(risposte.back().end(), f.coda.begin(), f.coda.end());
        }
        // The seventh answer has no second child at all, so the code that reads it must cope with
        // its absence.
        risposte.push_back({"True"});
        for (const auto& r : risposte) {
            // Uses the id as the trace label, or "True" for the answer with a single child, where
            // index 1 would be out of range. The cut at 20 characters keeps the million digits out
            // of the log.
            SCOPED_TRACE(r.at(std::min<std::size_t>(1, r.size() - 1)).substr(0, 20));
            st.stub.answer("/rovenza/" + f.endpoint, risposta(r));
            const std::string visto = s.run(f.prova);
            EXPECT_NE(visto.find(f.alert), std::string::npos) << visto;
            EXPECT_EQ(s.fase(), f.fase);
            EXPECT_FALSE(s.app().stato.loggato);
            EXPECT_EQ(s.app().stato.user_id, "");
            EXPECT_EQ(s.file("id.txt"), "id.txt absent\n");
            // The level is asked for a signed-in account, so a single such call would show that
            // the bad id had been accepted somewhere.
            EXPECT_EQ(st.quante("servizio_getlivello.aspx"), 0);
            // The Facebook form's registration leaves by the back arrow for the next try.
            if (f.facebook) s.run("tap tasto_indietro\nwait 600\n");
        }
        // Six ids and the answer without one make 7 calls. It proves that each try really reached
        // the service and that none was refused beforehand.
        EXPECT_EQ(st.quante(f.endpoint), 7);
    }
}

// The text and the check are separate: 31, 4, 1990 still gives 1990-4-31 although the check
// refuses it.
TEST(DataNascita, TextAndCheck) {
    struct Caso {
        const char *g, *m, *a, *testo;
        bool valida;
    };
    // The parts are joined as typed, last argument first, so 7 stays 7 and 07 stays 07. One empty
    // part empties the whole text. The year 1900 is refused and 1901 accepted, and 1a shows that a
    // part must be digits throughout.
    const Caso casi[] = {
        {"31", "4", "1990", "1990-4-31", false},  {"29", "2", "2001", "2001-2-29", true},
        {"30", "2", "2001", "2001-2-30", false},  {"1", "1", "1900", "1900-1-1", false},
        {"1", "1", "1901", "1901-1-1", true},     {"", "3", "1990", "", false},
        {"7", "3", "1990", "1990-3-7", true},     {"07", "03", "1990", "1990-03-07", true},
        {"1", "13", "1990", "1990-13-1", false},  {"0", "5", "1990", "1990-5-0", false},
        {"31", "12", "1990", "1990-12-31", true}, {"1a", "1", "1990", "1990-1-1a", false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.g) + "/" + c.m + "/" + c.a);
        EXPECT_EQ(dataNascita(c.g, c.m, c.a), c.testo);
        EXPECT_EQ(dataValida(c.g, c.m, c.a), c.valida);
    }
}

}  // namespace
}  // namespace tizzo

namespace tizzo {
namespace {

// A contest of type 1 runs: the long form.
struct Concorso : ::testing::Test {
    // The second child, 7, is the contest's number and returns in the address of its rules page.
    // The stub is declared before the session, so it is destroyed after it.
    Stub st{risposta({"True", "7", "", "1", "2026-01-01", "2026-12-31"})};
    // Held by pointer because the session can be built only in SetUp, once the stub has its
    // answers.
    std::unique_ptr<SessioneHome> s;
    // The script settles first and then goes to home, so that the page is built with the contest
    // answer already in. The closing assertion is fatal: if the form came out short, the test body
    // would not run.
    void SetUp() override {
        // The answer carries the e-mail, the nickname and the two consents of the account, which
        // the edit mode puts into the form.
        st.stub.answer("/rovenza/servizio_getdatauser_v3.aspx",
                       risposta({"True", "41", "anna@x.it", "Anna", "1", "0"}));
        s = std::make_unique<SessioneHome>(st.stub.base());
        s->run("settle\ngoto home\nwait 2500\n");
        ASSERT_TRUE(s->home().account.registrazione().lungo());
    }
    double y() { return s->y("pop_registrati"); }
    // The word passed here is the stage of the touch, such as began or moved, and has nothing to
    // do with the page's phases.
    void tocco(const char* fase, double yy) {
        // Right of the pop-up, on the page background.
        s->run(std::string("touch ") + fase + " 1250 " + std::to_string(yy) + "\n");
    }
};

// The flicks build on each other: each starts from the y where the previous glide ended.
TEST_F(Concorso, TheLongFormGlidesAfterAFlickAndStaysWithinTheScreen) {
    s->run("tap tastoLogin\nwait 500\ntap registrati\nwait 500\n");
    ASSERT_EQ(y(), -30);
    ASSERT_TRUE(s->home().account.scroll().attivo());
    // A flick whose last move was 30 units up glides 29 + 28 + ... + 1 more.
    tocco("began", 400);
    // The sum is 29 x 30 / 2 = 435, so the form must come to rest at -465.
    tocco("moved", 370);
    tocco("ended", 370);
    s->run("wait 1000\n");
    EXPECT_EQ(y(), -30 - 435);
    // A move of 100 counts as 60; the foot stops at the foot of the screen.
    tocco("began", 400);
    tocco("moved", 300);
    // Read before the finger is lifted, while the speed is still the capped one: 300 - 400 = -100
    // becomes -60. By the same sum such a glide covers 59 x 60 / 2 = 1770 units, enough to run
    // into the lower limit.
    EXPECT_EQ(s->home().account.scroll().velocitaScroll, -60);
    tocco("ended", 300);
    s->run("wait 2000\n");
    // The height is read from the stage, so the limit follows the form if its layout changes.
    const double altezza = s->hp().stage.find("pop_registrati")->size().h;
    EXPECT_EQ(y(), 640 - altezza);
    // Dragging down at the top leaves it at 0.
    for (int i = 0; i < 3; ++i) {
        // Three capped flicks downwards cover more than the whole way back. The form opened at
        // -30, but the upper limit is 0, so it may end above its opening position in value.
        tocco("began", 100);
        tocco("moved", 160);
        tocco("ended", 160);
        s->run("wait 2000\n");
    }
    EXPECT_EQ(y(), 0);
    // Back on the login panel the scroll stops.
    s->run("tap tasto_indietro\nwait 500\n");
    EXPECT_FALSE(s->home().account.scroll().attivo());
}

// The form has two send buttons. The upper one must send at once with an empty date, while the one
// at the foot stops on a bad date.
TEST_F(Concorso, TheBirthDateIsCheckedByTheFootButtonOnly) {
    // The refusal keeps the form open after the first call, so the same fields can be used for the
    // foot button.
    st.stub.answer(kRegistrati, risposta({"False", "9"}));
    s->run(
        "tap tastoLogin\nwait 500\ntap registrati\nwait 500\n"
        "type insertname_boxtesto_reg1 a@b.it\ntype insertname_boxtesto_reg2 Anna\n"
        "tap pop_registrati_registrati_alto\nsettle\n");
    auto ultima = [&] {
        std::string t;
        for (const auto& x : st.stub.targets())
            if (x.find("registrati_sfide") != std::string::npos) t = x;
        return t;
    };
    // The long form sends tipo=2 and four consents. Empty fields are sent with their names and no
    // value, and box 1 unticked does not hold the call back.
    EXPECT_NE(ultima().find("&nome=&cognome=&data=&privacy1=0&privacy2=0&privacy3=0&privacy4=0"
                            "&tipo=2&"),
              std::string::npos)
        << ultima();
    s->run("tap pop_registrati_scorri\nwait 500\n");
    EXPECT_EQ(y(), -690);
    // April has 30 days, so the date is refused by the app itself, with its own alert, which needs
    // no answer from the service.
    s->run(
        "type insertname_boxtesto_reg5 31\ntype insertname_boxtesto_reg6 4\n"
        "type insertname_boxtesto_reg7 1990\ntap pop_registrati_registrati\nsettle\n");
    EXPECT_EQ(s->run("alert\n"), "alert Attenzione | La data di nascita non è valida | OK\n");
    s->run(
        "press 1\ntype insertname_boxtesto_reg5 29\ntype insertname_boxtesto_reg6 2\n"
        "type insertname_boxtesto_reg7 2001\ntap pop_registrati_check3\n");
    // Replaces the refusal before the second tap. The second child, 77, is the id expected in the
    // file below.
    st.stub.answer(kRegistrati, risposta({"True", "77"}));
    s->run("tap pop_registrati_registrati\nsettle\nwait 500\n");
    EXPECT_NE(ultima().find("&data=2001%2D2%2D29&privacy1=0&privacy2=0&privacy3=1&privacy4=0"),
              std::string::npos)
        << ultima();
    EXPECT_EQ(s->file("tipologin.txt"), "tipologin.txt=1\n") << "box 3 ticked";
    EXPECT_EQ(s->file("id.txt"), "id.txt=77\n");
}

// Starts from a signed-in player whose tipoLogin is "0" and checks that completing the data raises
// it to "1" without touching the identity.
TEST_F(Concorso, ThePromotionsButtonCompletesTheProfileInEditMode) {
    auto& stato = s->app().stato;
    stato.user_id = "41";
    stato.user_nick = "Anna";
    stato.user_codice = "K9";
    stato.tipoLogin = "0";
    stato.loggato = true;
    // The button is shown by hand, because the default coupon list is empty and would leave it
    // hidden.
    s->home().tasti.mostraTasto3(true);
    s->run("tap tasto3\nsettle\nwait 500\n");
    EXPECT_EQ(s->fase(), 3);
    EXPECT_NEAR(y(), -690, 1e-9) << "the contest section in view";
    EXPECT_TRUE(s->home().account.registrazione().modificaDati());
    // These values are what the service returned for the user, as nobody typed them. In the same
    // way, consents "1" and "0" become frame 2, ticked, and frame 1, unticked.
    EXPECT_EQ(s->home().campi.valore("insertname_boxtesto_reg1"), "anna@x.it");
    EXPECT_EQ(s->home().campi.valore("insertname_boxtesto_reg2"), "Anna");
    EXPECT_EQ(s->frame("pop_registrati_check1"), 2);
    EXPECT_EQ(s->frame("pop_registrati_check2"), 1);
    EXPECT_EQ(s->home().campi.valore("insertname_boxtesto_reg3"), "");
    // The answer holds no id and no code, which is why the checks at the end make sure the old
    // ones survive it.
    st.stub.answer("/rovenza/servizio_updatedatauser_sfide.aspx", risposta({"True"}));
    s->run(
        "type insertname_boxtesto_reg3 Anna\ntap pop_registrati_registrati_alto\nsettle\n"
        "wait 500\n");
    std::string t;
    for (const auto& x : st.stub.targets())
        if (x.find("updatedatauser") != std::string::npos) t = x;
    // rfind from position 0 tests that the target starts with this text. Fixing the start also
    // proves that the call goes to the update page with the player's id, and not to the
    // registration.
    EXPECT_EQ(t.rfind("/rovenza/servizio_updatedatauser_sfide.aspx?id=41&mail=anna%40x%2Eit&nick="
                      "Anna&nome=Anna&cognome=&data=&privacy1=1&privacy2=0&privacy3=0&privacy4=0"
                      "&deviceToken=",
                      0),
              0u)
        << t;
    EXPECT_EQ(stato.tipoLogin, "1");
    EXPECT_EQ(stato.user_id, "41");
    EXPECT_EQ(stato.user_codice, "K9");
    EXPECT_EQ(s->fase(), 0);
}

}  // namespace
}  // namespace tizzo

namespace tizzo {
namespace {

// The player must stay signed in when the service cannot confirm the logout, so the profile files
// may not be deleted before the answer.
TEST(HomeLogout, ALogoutWithTheNetworkDownKeepsThePlayerSignedIn) {
    Stub st;
    SessioneHome s(st.stub.base());
    // The contents do not matter here, as the same text goes into all three files. What counts is
    // that id.txt is still unchanged at the end.
    for (const char* f : {"id.txt", "nick.txt", "mail.txt"}) std::ofstream(s.docs / f) << "41";
    s.app().stato.user_id = "41";
    s.app().stato.loggato = true;
    s.aHome();
    // Nothing listens on port 1: the call fails at the transport level.
    s.app().stato.link_servizi = "http://127.0.0.1:1/";
    s.run("tap tastoLogin\nsettle\n");
    EXPECT_EQ(s.run("alert\n").rfind("alert Errore di connessione", 0), 0u);
    EXPECT_TRUE(s.app().stato.loggato);
    EXPECT_EQ(s.file("id.txt"), "id.txt=41\n");
    EXPECT_FALSE(s.app().stato.inpausa);
    // Both the overlay and the request flag have to be released after the failure, so that the
    // page can be used and the logout tried again.
    EXPECT_FALSE(s.home().stato.richiestaInCorso);
    EXPECT_EQ(s.frame("tastoLogin"), 2);
    EXPECT_EQ(s.fase(), 0);
}

}  // namespace
}  // namespace tizzo

namespace tizzo {
namespace {

TEST_F(Concorso, ConsentTextsAndAccountLinksOpenTheirPagesInTheBrowser) {
    const std::string b = st.stub.base();
    // The links are tapped where they are in view: two on the login panel, two at the top of the
    // form, and the last two after scrolling to the contest section.
    s->run(
        "tap tastoLogin\nwait 500\ntap recupera_nick\ntap elimina_account\ntap registrati\n"
        "wait 500\ntap pop_registrati_testo1\ntap pop_registrati_testo2\n"
        "tap pop_registrati_scorri\nwait 500\ntap pop_registrati_testo3\n"
        "tap pop_registrati_testo4\n");
    // The addresses are listed in the order of the taps, so a link that opened another's page
    // would show up. The 7 in the rules page is the contest number from the fixture's answer.
    EXPECT_EQ(s->run("urls\n"),
              "url " + b + "rovenza/recupera_nickname.aspx\n" + "url " + b +
                  "rovenza/elimina_account.aspx\n" + "url " + b + "rovenza/privacy.aspx\n" +
                  "url " + b + "rovenza/privacy_commerciale.aspx\n" + "url " + b +
                  "rovenza/regolamento_7.aspx\n" + "url " + b + "rovenza/privacy_contest.aspx\n");
    EXPECT_EQ(s->frame("pop_registrati_check1"), 1) << "a tap on a text ticks nothing";
}

}  // namespace
}  // namespace tizzo
