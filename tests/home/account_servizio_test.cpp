// The account pop-ups against the reference web service on loopback, fresh database each.
#include <gtest/gtest.h>

#include "home/home_mondo.h"
#include "server/servizio_di_prova.h"

namespace tizzo {
namespace {

using testing::SessioneHome;

// Plays registration, sign-in, logout and Facebook sign-in on a headless driver against a
// reference service, so that what the game sends and what the service answers are checked
// together. Each test starts its own service, gives its address to a SessioneHome and calls aHome
// before it reads the page, because the page exists only once it is built. Scripts then tap and
// type, and the checks read the request log, the profile files, the application state and the
// stage. Sessions of one test share the accounts held by the service, and share files only when
// they are given the same folder.
const char* const kFileProfilo[] = {"id.txt",
                                    "nick.txt",
                                    "mail.txt",
                                    "codice.txt",
                                    "tipologin.txt",
                                    "codicecontest.txt",
                                    "loggato_with_fb.txt",
                                    "loggato_with_tw.txt"};

// The port is read from the running service, so no fixed number is needed. SessioneHome uses the
// result both as link_servizi and as account_site.
std::string base(prova::ServizioDiProva& s) {
    return "http://127.0.0.1:" + std::to_string(s.porta()) + "/";
}

// One account goes through registration, logout and a new sign-in, then through a second device.
// The id read after the registration is the reference: the later sign-ins must give the same one.
TEST(AccountServizio, ANewPlayerRegistersIsSignedInLogsOutAndLogsInAgain) {
    prova::ServizioDiProva servizio;
    SessioneHome s(base(servizio));
    s.aHome();
    // The script ends on the tap without a settle, so the call is still under way at the next
    // check. The nickname holds a space, an ampersand, an equals sign and an accented letter to
    // exercise the encoding: they must leave as +, %26, %3D and %C3%A8.
    s.run(R"(tap tastoLogin
wait 500
tap registrati
wait 500
type insertname_boxtesto_reg1 anna.rossi@example.com
type insertname_boxtesto_reg2 Anna B&B=è
tap pop_registrati_check1
requests
tap pop_registrati_registrati
)");
    EXPECT_TRUE(s.app().stato.inpausa) << "the overlay is up while the call runs";
    const std::string sent = s.run("settle\nrequests\n");
    EXPECT_NE(sent.find("servizio_registrati_sfide.aspx?mail=anna%2Erossi%40example%2Ecom"
                        "&nick=Anna+B%26B%3D%C3%A8&privacy1=1&privacy2=0&tipo=1&deviceToken="),
              std::string::npos)
        << sent;
    EXPECT_EQ(sent.find("facebook_id"), std::string::npos) << "not from Facebook";
    EXPECT_EQ(sent.find("fbToken"), std::string::npos) << "not from Facebook";
    s.run("wait 500\n");
    const std::string id = s.app().stato.user_id;
    // Fatal, because with an empty id the comparisons below would prove nothing about the account.
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(s.file("id.txt"), "id.txt=" + id + "\n");
    EXPECT_EQ(s.file("nick.txt"), "nick.txt=Anna B&B=è\n");
    EXPECT_EQ(s.file("mail.txt"), "mail.txt=anna.rossi@example.com\n");
    EXPECT_EQ(s.file("tipologin.txt"), "tipologin.txt=0\n");
    EXPECT_EQ(s.file("loggato_with_fb.txt"), "loggato_with_fb.txt=false\n");
    EXPECT_EQ(s.file("loggato_with_tw.txt"), "loggato_with_tw.txt=false\n");
    EXPECT_EQ(s.file("codice.txt"), "codice.txt=\n") << "a new registration has no code yet";
    EXPECT_EQ(s.file("codicecontest.txt"), "codicecontest.txt=false\n");
    EXPECT_EQ(s.run("text bannerTesto\n"), "bannerTesto text=\"Benvenuto Anna B&B=è\"\n");
    EXPECT_EQ(s.frame("tastoLogin"), 2);
    EXPECT_EQ(s.fase(), 0);
    EXPECT_FALSE(s.app().stato.inpausa);

    // With a player signed in the login button logs out instead of opening the panel. The logout
    // then brings the panel up by itself, hence phase 1 and y 0.
    s.run("wait 2000\ntap tastoLogin\nsettle\nwait 500\n");
    for (const char* f : kFileProfilo) EXPECT_EQ(s.file(f), std::string(f) + " absent\n");
    EXPECT_EQ(s.fase(), 1);
    EXPECT_EQ(s.y("pannelloLogin"), 0);
    EXPECT_EQ(s.frame("tastoLogin"), 1);
    EXPECT_FALSE(s.app().stato.loggato);

    s.run(R"(type insertname_boxtesto1 anna.rossi@example.com
type insertname_boxtesto2 Anna B&B=è
tap login
settle
wait 500
)");
    EXPECT_EQ(s.app().stato.user_id, id);
    EXPECT_EQ(s.file("nick.txt"), "nick.txt=Anna B&B=è\n");
    EXPECT_EQ(s.fase(), 0);

    // The same account on a second device: a wrong nickname first, then the right one.
    SessioneHome altro(base(servizio));
    // This session has its own documents folder, so it starts with no profile and shares just the
    // service with the first.
    altro.aHome();
    // The nickname differs from the registered one in the accent alone, and that is enough for a
    // refusal.
    altro.run(R"(tap tastoLogin
wait 500
type insertname_boxtesto1 anna.rossi@example.com
type insertname_boxtesto2 Anna B&B=e
tap login
settle
)");
    EXPECT_EQ(altro.run("alert\n"), "alert Attenzione | Nickname o E-Mail errati | OK\n");
    // The alert is closed first, so that the next taps reach the panel.
    altro.run("press 1\n");
    EXPECT_EQ(altro.fase(), 1);
    EXPECT_EQ(altro.file("id.txt"), "id.txt absent\n");
    EXPECT_EQ(altro.app().stato.user_nick, "Anna B&B=e") << "kept after a refusal";
    // Only the nickname is typed again: the e-mail field must still hold the address from the
    // refused try.
    altro.run("type insertname_boxtesto2 Anna B&B=è\ntap login\nsettle\nwait 500\n");
    EXPECT_EQ(altro.file("id.txt"), "id.txt=" + id + "\n");
    EXPECT_EQ(altro.file("mail.txt"), "mail.txt=anna.rossi@example.com\n");
}

TEST(AccountServizio, AFacebookUserWithoutAnAccountRegistersAndIsSignedInByItselfNextRun) {
    prova::ServizioDiProva servizio;
    // The token the scripted Facebook plug-in hands out, as Facebook would vouch for it.
    servizio.accettaTokenFacebook("777000111", "token-777000111");
    // Declared outside both sessions, so the files written by the first are still there for the
    // second.
    testing::TempDir docs;
    // Passed as the set-up hook of SessioneHome, which runs it before any script and so before
    // home is built.
    auto facebook = [](HeadlessPlatform& hp) {
        hp.facebook.active = true;
        hp.facebook.identity =
            ScriptedFacebook::Identity{"777000111", "marco@example.com", "Marco"};
    };
    {
        // The inner scope ends this session before another one opens on the same documents.
        SessioneHome s(base(servizio), docs.path(), facebook);
        s.aHome();
        EXPECT_EQ(s.hp().facebook.logins, 0) << "no linked profile: no automatic sign-in";
        s.run("tap tastoLogin\nwait 500\ntap loginfb\nsettle\nwait 500\n");
        EXPECT_EQ(s.hp().facebook.logins, 1);
        EXPECT_EQ(s.hp().facebook.requests,
                  std::vector<std::string>{"me GET fields=id,email,name"});
        EXPECT_EQ(s.fase(), 3) << "no account for this Facebook user";
        EXPECT_TRUE(s.app().stato.loggato_with_fb);
        // The address comes from the Facebook identity, which is why the script below types just
        // the nickname.
        EXPECT_NE(s.run("fields\n")
                      .find("insertname_boxtesto_reg1 x=758 y=180 visible=true "
                            "value=\"marco@example.com\""),
                  std::string::npos);
        s.run(
            "type insertname_boxtesto_reg2 Marco\ntap pop_registrati_check1\n"
            "tap pop_registrati_registrati\n");
        const std::string sent = s.run("settle\nrequests\n");
        EXPECT_NE(sent.find("&udid=headless%2Ddevice"), std::string::npos) << sent;
        // The token of the sign-in goes last: the service links the id only with it.
        EXPECT_NE(sent.find("&facebook_id=777000111&fbToken=token%2D777000111\n"),
                  std::string::npos)
            << sent;
        s.run("wait 500\n");
        EXPECT_EQ(s.run("alert\n"), "alert none\n");
        // This stored flag, with the rest of the profile, is what lets the next run sign in
        // without a tap.
        EXPECT_EQ(s.file("loggato_with_fb.txt"), "loggato_with_fb.txt=true\n");
        EXPECT_TRUE(s.app().stato.loggato);
    }
    // The next run renews the sign-in at the first build of home, with the token it has.
    SessioneHome s(base(servizio), docs.path(), [&](HeadlessPlatform& hp) {
        facebook(hp);
        hp.facebook.token = "token-777000111";
    });
    s.aHome();
    EXPECT_EQ(s.hp().facebook.logins, 0) << "a current token needs no sign-in";
    // The identity is still asked for once, with the token at hand, although no sign-in dialogue
    // was needed.
    EXPECT_EQ(s.hp().facebook.requests.size(), 1u);
    EXPECT_EQ(s.run("text bannerTesto\n"), "bannerTesto text=\"Benvenuto Marco\"\n");
    EXPECT_EQ(s.app().stato.user_nick, "Marco");
    EXPECT_EQ(s.app().stato.user_mail, "marco@example.com");
    EXPECT_TRUE(s.app().stato.primo_login_fb);
    // Once a run: home built again does not sign in again.
    s.run("goto classifica\nwait 2500\ngoto home\nwait 2500\n");
    EXPECT_EQ(s.hp().facebook.requests.size(), 1u);
}

// A sign-in typed in another case: the game takes the account's nickname from the answer,
// as the boards show it, for the profile, the banner and the player's tag on home.
TEST(AccountServizio, ASignInTypedInAnotherCaseTakesTheAccountsNickname) {
    prova::ServizioDiProva servizio;
    // The account is created directly in the service, so its spelling is fixed before the game
    // types ANNA.
    servizio.registra("anna.rossi@example.com", "Anna");
    SessioneHome s(base(servizio));
    s.aHome();
    s.run(R"(tap tastoLogin
wait 500
type insertname_boxtesto1 anna.rossi@example.com
type insertname_boxtesto2 ANNA
tap login
settle
wait 500
)");
    ASSERT_TRUE(s.app().stato.loggato);
    EXPECT_EQ(s.app().stato.user_nick, "Anna");
    EXPECT_EQ(s.file("nick.txt"), "nick.txt=Anna\n");
    EXPECT_EQ(s.run("text bannerTesto\n"), "bannerTesto text=\"Benvenuto Anna\"\n");
    EXPECT_EQ(s.run("text giocatoreNick\n"), "giocatoreNick text=\"Anna\"\n");
    EXPECT_TRUE(s.hp().stage.find("giocatoreHome")->effectivelyVisible());
}

}  // namespace
}  // namespace tizzo
