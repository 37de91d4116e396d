/*
 * Checks that a Facebook id opens or links an account only together with a token for that same id.
 * The first tests drive sign-in, linking and registration over HTTP with tokens from the test
 * server's table, and compare database dumps to show that refusals write nothing. Others cover a
 * server without a verifier and the limit on asking which ids play. The last test needs no server:
 * it gives the Graph verifier ready-made answers and looks at its verdict.
 */
#include <gtest/gtest.h>

#include "facebook/graph_verifier.h"
#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// Without a token the fbToken parameter is left out altogether, while an empty string sends it
// with no value. The server must refuse both, so the tests keep the two cases apart.
ServizioDiProva::Coppie loginFb(const std::string& idfb, std::optional<std::string> token) {
    ServizioDiProva::Coppie p{
        {"idfb", idfb}, {"deviceToken", ""}, {"deviceType", "0"}, {"udid", ""}};
    if (token) p.emplace_back("fbToken", *token);
    return p;
}

// Counts the places where the part begins. The search moves on by one character, so overlapping
// finds count too: "aa" occurs twice in "aaa".
std::size_t volte(const std::string& testo, const std::string& parte) {
    std::size_t n = 0;
    for (auto p = testo.find(parte); p != std::string::npos; p = testo.find(parte, p + 1)) ++n;
    return n;
}

// A Facebook id is public: signing in or linking by it needs the app's access token for it,
// checked by the service's verifier (here the scripted table).
TEST(Facebook, TheRightTokenSignsInAndLinksAWrongOrMissingOneIsRefused) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo", false);
    const Giocatore b = nuovoGiocatore(s, "Bice", false);
    // Both tokens are genuine, each for its own id. That makes tokenB the telling wrong case for
    // 3000: a server that merely asked whether a token is valid would let it through.
    const std::string tokenA = s.tokenFacebook("3000"), tokenB = s.tokenFacebook("3001");

    // The account is named by its mail and nick, which are correct in every call, so a refusal can
    // come only from the Facebook id or its token.
    auto collega = [&](const Giocatore& g, const std::string& idfb,
                       std::optional<std::string> token) {
        ServizioDiProva::Coppie p{{"mail", g.mail}, {"nick", g.nick}, {"idfb", idfb}};
        if (token) p.emplace_back("fbToken", *token);
        return s.chiama("servizio_updatefb.aspx", p).successo();
    };
    struct Caso {
        const char* cosa;
        std::optional<std::string> token;
    };
    const std::vector<Caso> sbagliati{{"missing", std::nullopt},
                                      {"empty", ""},
                                      {"another id's token", tokenB},
                                      {"made up", "EAAfalso"},
                                      {"one character short", tokenA.substr(1)}};
    // The wrong tokens are tried while 3000 is still unlinked. Equal dumps show that a refused
    // link leaves no trace, and the correct link that follows must still succeed.
    const std::string prima = dumpDb(s.db());
    for (const auto& k : sbagliati) EXPECT_FALSE(collega(a, "3000", k.token)) << k.cosa;
    EXPECT_EQ(dumpDb(s.db()), prima);
    ASSERT_TRUE(collega(a, "3000", tokenA));
    // B holds a token for his own id only.
    EXPECT_FALSE(collega(b, "3000", tokenB));

    for (const auto& k : sbagliati) {
        // By now 3000 belongs to Aldo, so there is something to give away. The raw body is fetched
        // because the whole text is searched for his id and mail, not just the fields a parsed
        // answer would offer.
        const auto r =
            s.get(ServizioDiProva::indirizzo("servizio_loginfb.aspx", loginFb("3000", k.token)));
        EXPECT_FALSE(parseRisposta(r.corpo)->successo()) << k.cosa;
        EXPECT_EQ(r.corpo.find(a.id), std::string::npos) << k.cosa;
        EXPECT_EQ(r.corpo.find(a.mail), std::string::npos) << k.cosa;
    }
    const auto ok = s.chiama("servizio_loginfb.aspx", loginFb("3000", tokenA));
    ASSERT_TRUE(ok.successo());
    EXPECT_EQ(ok.valore(2), a.id);
    EXPECT_EQ(ok.valore(8), a.mail);
    // The log counts the refusals and never shows a token.
    const std::string log = s.log();
    // The sign-ins above had to leave this line behind. The two searches after it matter as much,
    // since a token written to the log could be used by whoever reads it.
    EXPECT_NE(log.find("facebook token refused in loginfb"), std::string::npos);
    EXPECT_EQ(log.find(tokenA), std::string::npos);
    EXPECT_EQ(log.find(tokenB), std::string::npos);
}

// A registration after a Facebook sign-in names the Facebook id the new account takes.
// Without the token for it anyone could take a stranger's id first, and the stranger's later
// Facebook sign-in would land in that account: such a registration is refused whole.
ServizioDiProva::Coppie registrazione(const std::string& tipo, const std::string& mail,
                                      const std::string& idfb, std::optional<std::string> token) {
    // The nick is the part of the mail before the at sign. With no at sign find returns npos and
    // substr keeps the whole text, so "senza-chiocciola" serves as both mail and nick.
    ServizioDiProva::Coppie p{{"mail", mail}, {"nick", mail.substr(0, mail.find('@'))}};
    // Type 2 also sends a name, a surname and a birth date here, and two more privacy answers
    // below. The pairs are added in the order in which they are to be sent.
    if (tipo == "2")
        p.insert(p.end(), {{"nome", "Zoe"}, {"cognome", "Neri"}, {"data", "1990-3-7"}});
    p.insert(p.end(), {{"privacy1", "1"}, {"privacy2", "0"}});
    if (tipo == "2") p.insert(p.end(), {{"privacy3", "1"}, {"privacy4", "1"}});
    p.insert(p.end(), {{"tipo", tipo},
                       {"deviceToken", ""},
                       {"deviceType", "0"},
                       {"udid", ""},
                       {"facebook_id", idfb}});
    if (token) p.emplace_back("fbToken", *token);
    return p;
}

TEST(Facebook, ARegistrationLinksItsFacebookIdOnlyWithTheRightToken) {
    ServizioDiProva s;
    const std::string token = s.tokenFacebook("3000"), tokenAltro = s.tokenFacebook("3001");
    // The Facebook id defaults to 3000, the id under dispute in this test. The calls that need a
    // malformed or an empty one pass it as the last argument.
    auto registra = [&](const std::string& tipo, const std::string& mail,
                        const std::optional<std::string>& t, const std::string& idfb = "3000") {
        return s.chiama("servizio_registrati_sfide.aspx", registrazione(tipo, mail, idfb, t));
    };
    struct Caso {
        const char* cosa;
        std::optional<std::string> token;
    };
    const std::vector<Caso> sbagliati{{"missing", std::nullopt},
                                      {"empty", ""},
                                      {"another id's token", tokenAltro},
                                      {"made up", "EAAfalso"},
                                      {"one character short", token.substr(1)}};
    // Taken before ten refused registrations, five wrong tokens for each of the two types. One
    // comparison after the loop covers them all.
    const std::string prima = dumpDb(s.db());
    for (const char* tipo : {"1", "2"})
        for (const auto& k : sbagliati) {
            const auto r = registra(tipo, "estraneo@example.com", k.token);
            EXPECT_FALSE(r.successo()) << tipo << " " << k.cosa;
            // On failure the second field holds the number of the alert, and 9 stands for a
            // refused token. On success the same field holds the new account's id, as the
            // comparison with the sign-in below shows.
            EXPECT_EQ(r.valore(2), "9") << tipo << " " << k.cosa;
        }
    EXPECT_EQ(dumpDb(s.db()), prima) << "no account, linked or not";
    // A typing mistake still gets its own alert first.
    EXPECT_EQ(registra("1", "senza-chiocciola", std::nullopt).valore(2), "1");
    // Here the token is right and the id malformed, and the answer is again 1. Together with the
    // line above this fixes the order: the form is checked first, the token after it.
    EXPECT_EQ(registra("1", "malformato@example.com", token, "30x0").valore(2), "1");

    // The same id was refused ten times above, so this success also shows that a refused
    // registration does not reserve the id for anyone.
    const auto nuovo = registra("2", "zoe@example.com", token);
    ASSERT_TRUE(nuovo.successo()) << nuovo.valore(2);
    const auto fb = s.chiama("servizio_loginfb.aspx", loginFb("3000", token));
    ASSERT_TRUE(fb.successo());
    EXPECT_EQ(fb.valore(2), nuovo.valore(2));
    EXPECT_EQ(fb.valore(8), "zoe@example.com");

    // Once linked: without the token the answer is the same as for an unlinked id, so a
    // registration tells nobody which ids play; with it, the id is taken.
    EXPECT_EQ(registra("1", "estraneo@example.com", std::nullopt).valore(2), "9");
    EXPECT_EQ(registra("1", "estraneo@example.com", tokenAltro).valore(2), "9");
    // This mail never got an account, as its earlier registrations were all refused. The 8
    // therefore speaks of the Facebook id and not of a mail already in use.
    EXPECT_EQ(registra("1", "estraneo@example.com", token).valore(2), "8");
    // No Facebook id: a plain registration, whatever token comes along.
    EXPECT_TRUE(registra("1", "semplice@example.com", std::nullopt, "").successo());
    const std::string log = s.log();
    EXPECT_NE(log.find("facebook token refused in registrati_sfide"), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);
}

// Having no verifier must mean refusal, never acceptance without a check.
TEST(Facebook, WithoutAVerifierSignInAndLinkingAreRefusedAndTheReasonLoggedOnce) {
    ServizioDiProva s({.verificatoreFacebook = false});
    const Giocatore a = nuovoGiocatore(s, "Aldo", false);
    // Three rounds of three calls make nine refusals through three different pages, yet the log
    // may hold the reason just once. Several rounds are needed to tell once per server from once
    // per page or per request.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(
            s.chiama("servizio_updatefb.aspx",
                     {{"mail", a.mail}, {"nick", a.nick}, {"idfb", "3000"}, {"fbToken", "EAAx"}})
                .successo());
        EXPECT_FALSE(s.chiama("servizio_loginfb.aspx", loginFb("3000", "EAAx")).successo());
        EXPECT_EQ(s.chiama("servizio_registrati_sfide.aspx",
                           registrazione("1", "nuovo@example.com", "3000", "EAAx"))
                      .valore(2),
                  "9");
    }
    EXPECT_EQ(volte(s.log(), "no facebook token verifier set"), 1u);
}

// Which Facebook ids play is told at most 30 lists in 10 minutes per client address.
TEST(Facebook, CheckUserFbIsLimitedPerAddress) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo", false);
    // Links one id first, so that every permitted list has a player to report and a limited answer
    // cannot be mistaken for an empty one.
    ASSERT_TRUE(s.chiama("servizio_updatefb.aspx", {{"mail", a.mail},
                                                    {"nick", a.nick},
                                                    {"idfb", "3000"},
                                                    {"fbToken", s.tokenFacebook("3000")}})
                    .successo());
    auto lista = [&] {
        return parseRisposta(
            s.post("rovenza/servizio_checkuserfb.aspx", "id1=3000&name1=Al&n=1").corpo);
    };
    // Uses up the whole allowance, and each of the 30 answers must still be complete. The next
    // call is the 31st and has to fail.
    for (int i = 0; i < 30; ++i) {
        auto r = lista();
        ASSERT_TRUE(r && r->successo()) << i;
        EXPECT_EQ(r->figlio(2)->child.size(), 1u);
    }
    auto oltre = lista();
    // Going over the limit still brings an answer that can be parsed, one that reports failure,
    // and not a broken or empty body.
    ASSERT_TRUE(oltre);
    EXPECT_FALSE(oltre->successo());
    // 600 seconds are the full ten minutes, after which the same address is served again.
    ASSERT_EQ(s.admin({"clock", "advance", "600"}), 0);
    EXPECT_TRUE(lista()->successo());
}

// Judges the text of an answer alone, with no network. App and user must both match and is_valid
// must be a real true: the text "true" is refused, whereas ids may come as text or as numbers. The
// type field is not required, as the second case passes without it.
TEST(Facebook, GraphAnswerAcceptedOnlyWhenValidForOurAppAndThatUser) {
    using server::GraphFacebookVerifier;
    struct Caso {
        const char* cosa;
        std::string corpo;
        bool accettato;
    };
    const std::vector<Caso> casi{
        {"valid", R"({"data":{"app_id":"111","type":"USER","is_valid":true,"user_id":"3000"}})",
         true},
        {"numbers", R"({"data":{"app_id":111,"is_valid":true,"user_id":3000}})", true},
        {"not valid", R"({"data":{"app_id":"111","is_valid":false,"user_id":"3000"}})", false},
        {"another app", R"({"data":{"app_id":"222","is_valid":true,"user_id":"3000"}})", false},
        {"another user", R"({"data":{"app_id":"111","is_valid":true,"user_id":"3001"}})", false},
        {"no user", R"({"data":{"app_id":"111","is_valid":true}})", false},
        {"is_valid as text", R"({"data":{"app_id":"111","is_valid":"true","user_id":"3000"}})",
         false},
        {"an error", R"({"error":{"message":"Invalid OAuth access token.","code":190}})", false},
        {"not JSON", "<html>", false},
        {"empty", "", false},
    };
    // App 111 and user 3000 stay fixed and only the body varies. Bodies that are not JSON, or are
    // empty, must give false and not throw, since an exception would fail the test.
    for (const auto& k : casi)
        EXPECT_EQ(GraphFacebookVerifier::answerAccepts(k.corpo, "111", "3000"), k.accettato)
            << k.cosa;
}

}  // namespace
}  // namespace tizzo::prova
