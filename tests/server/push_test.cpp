/*
 * Follows two players' devices through the push feed page: a login ties a device token to an
 * account, the operator sends pushes to a player, and reading the token's feed delivers them. The
 * number of the last entry read goes back with the next read and acknowledges what was delivered.
 * It is one long scenario, so each step relies on the tokens and numbers left by those before it.
 */
#include <gtest/gtest.h>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// The feed's records as (extra, text) pairs, and the last sequence number.
struct Feed {
    // Tells a refused request from an empty feed: an unknown token gives true with no entries, an
    // empty token gives false.
    bool ok = false;
    std::vector<std::pair<std::string, std::string>> voci;
    std::string ultimo = "0";
};

Feed leggiFeed(ServizioDiProva& s, const std::string& token, const std::string& dopo) {
    auto r = s.chiama("push_feed.aspx", {{"token", token}, {"after", dopo}});
    Feed f;
    f.ok = r.successo();
    if (auto* lista = r.figlio(2))
        for (const auto& v : lista->child) {
            f.voci.emplace_back(v.valore(2), v.valore(3));
            // Ends as the last entry's number, so it covers the whole batch only if the feed lists
            // its entries in rising order.
            f.ultimo = v.valore(1);
        }
    return f;
}

TEST(Push, FeedDeliversOnceAndTheNewestLoginTakesTheToken) {
    ServizioDiProva s;
    auto anna = s.registra("anna@rovenza.it", "Anna", "tok-1");
    auto bruno = s.registra("bruno@rovenza.it", "Bruno", "tok-2");
    ASSERT_EQ(s.admin({"push", "--player", anna, "--extra", "1", "--text", "Bruno ti ha sfidato!"}),
              0);
    ASSERT_EQ(
        s.admin({"push", "--player", anna, "--extra", "4", "--text", "Un nuovo coupon è arrivato"}),
        0);

    auto f = leggiFeed(s, "tok-1", "0");
    ASSERT_TRUE(f.ok);
    ASSERT_EQ(f.voci.size(), 2u);
    EXPECT_EQ(f.voci[0], (std::pair<std::string, std::string>{"1", "Bruno ti ha sfidato!"}));
    EXPECT_EQ(f.voci[1].second, "Un nuovo coupon è arrivato");
    // Acknowledged entries are gone; an unknown token has an empty feed.
    EXPECT_TRUE(leggiFeed(s, "tok-1", f.ultimo).voci.empty());
    EXPECT_TRUE(leggiFeed(s, "tok-9", "0").ok);
    EXPECT_FALSE(leggiFeed(s, "", "0").ok);

    // Bruno signs in on Anna's device: the token is his now, Anna's pushes no longer reach it.
    auto login = s.chiama("servizio_login_sfide.aspx", {{"mail", "bruno@rovenza.it"},
                                                        {"nick", "Bruno"},
                                                        {"fase", "1"},
                                                        {"privacy", "0"},
                                                        {"consenso_newsletter", "0"},
                                                        {"deviceToken", "tok-1"},
                                                        {"deviceType", "3"},
                                                        {"udid", ""}});
    ASSERT_TRUE(login.successo());
    s.admin({"push", "--player", anna, "--extra", "2", "--text", "per Anna"});
    s.admin({"push", "--player", bruno, "--extra", "3", "--text", "per Bruno"});
    // Continuing from Anna's last number finds Bruno's push, so the token's numbering must go on
    // when its owner changes.
    auto dopo = leggiFeed(s, "tok-1", f.ultimo);
    ASSERT_EQ(dopo.voci.size(), 1u);
    EXPECT_EQ(dopo.voci[0].second, "per Bruno");
    EXPECT_EQ(leggiFeed(s, "tok-2", "0").voci.size(), 1u);  // Bruno's first device too

    // Logout detaches the device; a logout naming another account detaches nothing.
    auto logout = [&](const std::string& mail, const std::string& nick, const std::string& token) {
        s.chiama("servizio_logout.aspx", {{"mail", mail},
                                          {"nick", nick},
                                          {"deviceToken", token},
                                          {"deviceType", "3"},
                                          {"udid", ""}});
    };
    // tok-2 is Bruno's, so Anna's logout must leave it attached; tok-1 is his since the login
    // above and goes with his own logout.
    logout("anna@rovenza.it", "Anna", "tok-2");
    logout("bruno@rovenza.it", "Bruno", "tok-1");
    s.admin({"push", "--player", bruno, "--extra", "1", "--text", "dopo il logout"});
    // "per Bruno" was read from this token but not acknowledged, so an empty feed from 0 means the
    // logout drops waiting pushes too.
    EXPECT_TRUE(leggiFeed(s, "tok-1", "0").voci.empty());
    auto rimasto = leggiFeed(s, "tok-2", "0");
    ASSERT_FALSE(rimasto.voci.empty());
    // Earlier pushes to tok-2 were not acknowledged and may still be listed, so the last entry is
    // checked rather than a count.
    EXPECT_EQ(rimasto.voci.back().second, "dopo il logout");
}

}  // namespace
}  // namespace tizzo::prova
