#include <gtest/gtest.h>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

struct Coppia {
    ServizioDiProva s;
    Giocatore a = nuovoGiocatore(s, "Aldo");
    Giocatore b = nuovoGiocatore(s, "Bice");

    // A's view of B, as a random opponent.
    std::string aliasDiB() {
        auto r = s.chiama("servizio_getplayer.aspx", {{"iduser", a.id}});
        EXPECT_TRUE(r.successo());
        EXPECT_EQ(r.valore(3), "Bice");
        return r.valore(2);
    }
    RispostaServizio crea(const std::string& da, const std::string& contro,
                          const std::string& score, const std::string& config = kConfigSfida) {
        return s.chiama(
            "servizio_makesfida.aspx",
            {{"iduser1", da}, {"iduser2", contro}, {"score1", score}, {"config", config}});
    }
    RispostaServizio attive(const Giocatore& g) {
        return s.chiama("servizio_getsfideactive.aspx", {{"iduser", g.id}});
    }
    RispostaServizio concluse(const Giocatore& g) {
        return s.chiama("servizio_getsfidecomplete.aspx", {{"iduser", g.id}});
    }
    RispostaServizio chiudi(const std::string& idsfida, const std::string& score) {
        return s.chiama("servizio_closesfida.aspx", {{"idsfida", idsfida}, {"score2", score}});
    }
};

TEST(Sfide, MakeRepeatCloseRepeatLeaveAndRematch) {
    Coppia c;
    pushDi(c.s, c.a.token);
    pushDi(c.s, c.b.token);
    const std::string aliasB = c.aliasDiB();
    EXPECT_NE(aliasB, c.b.id);
    ASSERT_TRUE(c.crea(c.a.id, aliasB, "150").successo());
    ASSERT_TRUE(c.crea(c.a.id, aliasB, "150").successo());  // a resend makes nothing new

    // The challenger's sent list and the challenged player's received list: one challenge,
    // each side naming the other by an alias and holding a handle of its own.
    auto aAttive = c.attive(c.a);
    ASSERT_TRUE(aAttive.successo());
    ASSERT_EQ(aAttive.figlio(2)->child.size(), 1u);
    EXPECT_TRUE(aAttive.figlio(3)->child.empty());
    const auto& inviata = aAttive.figlio(2)->child[0];
    EXPECT_EQ(inviata.valore(1), aliasB);
    EXPECT_EQ(inviata.valore(2), "Bice");
    EXPECT_EQ(inviata.valore(6), kConfigSfida);
    auto bAttive = c.attive(c.b);
    ASSERT_EQ(bAttive.figlio(3)->child.size(), 1u);
    EXPECT_TRUE(bAttive.figlio(2)->child.empty());
    const auto& ricevuta = bAttive.figlio(3)->child[0];
    const std::string aliasA = ricevuta.valore(1);
    EXPECT_NE(aliasA, c.a.id);
    EXPECT_EQ(ricevuta.valore(2), "Aldo");
    EXPECT_EQ(ricevuta.valore(6), kConfigSfida);
    EXPECT_NE(ricevuta.valore(5), inviata.valore(5));
    const auto pushB = pushDi(c.s, c.b.token);
    ASSERT_EQ(pushB.size(), 1u);
    EXPECT_EQ(pushB[0].first, "1");
    EXPECT_NE(pushB[0].second.find("Aldo"), std::string::npos);

    // Nobody else to propose while the only other player is in a challenge with A.
    EXPECT_FALSE(c.s.chiama("servizio_getplayer.aspx", {{"iduser", c.a.id}}).successo());
    // The challenger's own handle does not close the challenge.
    EXPECT_FALSE(c.chiudi(inviata.valore(5), "10").successo());

    auto chiusa = c.chiudi(ricevuta.valore(5), "180");
    ASSERT_TRUE(chiusa.successo());
    EXPECT_EQ(chiusa.valore(2), aliasA);
    EXPECT_EQ(chiusa.valore(3), c.b.id);
    EXPECT_EQ(chiusa.valore(4), "Aldo");
    EXPECT_EQ(chiusa.valore(5), "Bice");
    EXPECT_EQ(chiusa.valore(6), "150");
    EXPECT_EQ(chiusa.valore(7), "180");
    auto ripetuta = c.chiudi(ricevuta.valore(5), "999");  // a resend: the stored result
    ASSERT_TRUE(ripetuta.successo());
    EXPECT_EQ(ripetuta.valore(7), "180");
    const auto pushA = pushDi(c.s, c.a.token);
    ASSERT_EQ(pushA.size(), 1u);
    EXPECT_EQ(pushA[0].first, "2");
    EXPECT_NE(pushA[0].second.find("Bice"), std::string::npos);

    // Both past lists: the player's own id as is, the other by his alias, the rematch offered.
    auto aConcluse = c.concluse(c.a);
    ASSERT_EQ(aConcluse.figlio(2)->child.size(), 1u);
    const auto& rigaA = aConcluse.figlio(2)->child[0];
    EXPECT_EQ(rigaA.valore(1), c.a.id);
    EXPECT_EQ(rigaA.valore(2), aliasB);
    EXPECT_EQ(rigaA.valore(5), "150");
    EXPECT_EQ(rigaA.valore(6), "180");
    EXPECT_EQ(rigaA.valore(9), "0");
    EXPECT_EQ(rigaA.valore(10), "True");
    auto bConcluse = c.concluse(c.b);
    const auto& rigaB = bConcluse.figlio(2)->child[0];
    EXPECT_EQ(rigaB.valore(1), aliasA);
    EXPECT_EQ(rigaB.valore(2), c.b.id);
    EXPECT_EQ(rigaB.valore(10), "True");

    // The rematch goes through the alias of the past row; while it waits no rematch is offered.
    ASSERT_TRUE(c.crea(c.a.id, rigaA.valore(2), "90").successo());
    EXPECT_EQ(c.concluse(c.a).figlio(2)->child[0].valore(10), "False");
    auto nuova = c.attive(c.b).figlio(3)->child.at(0);
    ASSERT_TRUE(
        c.s.chiama("servizio_leavesfida.aspx", {{"idsfida", nuova.valore(5)}, {"iduser", c.b.id}})
            .successo());
    ASSERT_TRUE(
        c.s.chiama("servizio_leavesfida.aspx", {{"idsfida", nuova.valore(5)}, {"iduser", c.b.id}})
            .successo());  // again: still left
    EXPECT_FALSE(
        c.s.chiama("servizio_leavesfida.aspx", {{"idsfida", nuova.valore(5)}, {"iduser", c.a.id}})
            .successo());  // not A's handle
    const auto pushLeave = pushDi(c.s, c.a.token);
    ASSERT_EQ(pushLeave.size(), 1u);
    EXPECT_EQ(pushLeave[0].first, "3");
    EXPECT_NE(pushLeave[0].second.find("Bice"), std::string::npos);
    auto dopo = c.concluse(c.a).figlio(2)->child;
    ASSERT_EQ(dopo.size(), 2u);
    EXPECT_EQ(dopo[0].valore(9), "2");  // the opponent left
    EXPECT_EQ(dopo[0].valore(10), "True");
    EXPECT_EQ(dopo[1].valore(10), "False");
    EXPECT_EQ(c.concluse(c.b).figlio(2)->child[0].valore(9), "1");

    // The board: A lost one played to the end (1) and won by B's leave (3); B won one (3)
    // and left one (0).
    auto board = c.s.chiama("servizio_getclassificasfide.aspx", {{"n", "30"}, {"id", c.b.id}});
    ASSERT_EQ(board.figlio(1)->child.size(), 2u);
    const auto& primo = board.figlio(1)->child[0];
    EXPECT_EQ(primo.valore(1), "1");
    EXPECT_EQ(primo.valore(3), "Aldo");
    EXPECT_EQ(primo.valore(4), "2");
    EXPECT_EQ(primo.valore(5), "1");
    EXPECT_EQ(primo.valore(6), "1");
    EXPECT_EQ(primo.valore(7), "4");
    EXPECT_EQ(primo.valore(2), "");  // no id on the board
    const auto* mia = board.figlio(2);
    EXPECT_EQ(mia->valore(1), "2");
    EXPECT_EQ(mia->valore(3), "Bice");
    EXPECT_EQ(mia->valore(7), "3");
}

TEST(Sfide, UnansweredForSevenDaysEndsAsLeftByTheChallenged) {
    Coppia c;
    const std::string aliasB = c.aliasDiB();
    ASSERT_TRUE(c.crea(c.a.id, aliasB, "150").successo());
    pushDi(c.s, c.a.token);
    ASSERT_EQ(c.s.admin({"clock", "advance", std::to_string(7 * 24 * 3600 - 5)}), 0);
    EXPECT_EQ(c.attive(c.b).figlio(3)->child.size(), 1u);
    ASSERT_EQ(c.s.admin({"clock", "advance", "5"}), 0);
    EXPECT_TRUE(c.attive(c.b).figlio(3)->child.empty());
    auto riga = c.concluse(c.a).figlio(2)->child.at(0);
    EXPECT_EQ(riga.valore(9), "2");
    EXPECT_EQ(c.concluse(c.b).figlio(2)->child.at(0).valore(9), "1");
    const auto push = pushDi(c.s, c.a.token);
    ASSERT_EQ(push.size(), 1u);
    EXPECT_EQ(push[0].first, "3");
    EXPECT_NE(push[0].second.find("Bice"), std::string::npos);
    // The challenged player who played it anyway still gets an answer naming him.
    auto bRiga = c.concluse(c.b).figlio(2)->child.at(0);
    EXPECT_EQ(bRiga.valore(2), c.b.id);
}

TEST(Sfide, ACloseAlwaysNamesItsPlayerButNeverTakesAnImplausibleScore) {
    Coppia c;
    ASSERT_TRUE(c.crea(c.a.id, c.aliasDiB(), "150").successo());
    const std::string handle = c.attive(c.b).figlio(3)->child.at(0).valore(5);
    // 120 s: at most one served order a second of 100 points.
    EXPECT_FALSE(c.chiudi(handle, "12001").successo());
    EXPECT_FALSE(c.chiudi("12345", "100").successo());  // no such challenge
    ASSERT_EQ(c.attive(c.b).figlio(3)->child.size(), 1u);
    // The challenger leaves while the challenged player plays: his close still gets an answer
    // naming him, and the challenge stays left by the challenger (a win for the other).
    const std::string mio = c.attive(c.a).figlio(2)->child.at(0).valore(5);
    ASSERT_TRUE(
        c.s.chiama("servizio_leavesfida.aspx", {{"idsfida", mio}, {"iduser", c.a.id}}).successo());
    auto chiusa = c.chiudi(handle, "90");
    ASSERT_TRUE(chiusa.successo());
    EXPECT_EQ(chiusa.valore(3), c.b.id);
    EXPECT_EQ(chiusa.valore(6), "150");
    EXPECT_EQ(chiusa.valore(7), "90");
    EXPECT_EQ(c.concluse(c.b).figlio(2)->child.at(0).valore(9), "2");
    EXPECT_EQ(c.concluse(c.a).figlio(2)->child.at(0).valore(9), "1");
}

TEST(Sfide, RefusedChallengesLeaveNothingBehind) {
    Coppia c;
    const std::string aliasB = c.aliasDiB();
    const Giocatore estraneo{"77", "", "", ""};
    struct Caso {
        const char* cosa;
        std::string da, contro, score, config;
    };
    const Caso casi[] = {
        {"against himself", c.a.id, c.a.id, "150", kConfigSfida},
        {"B's real id is no alias", c.a.id, c.b.id, "150", kConfigSfida},
        {"unknown challenger", "123456789", aliasB, "150", kConfigSfida},
        {"score beyond two orders", c.a.id, aliasB, "201", kConfigSfida},
        {"negative score", c.a.id, aliasB, "-1", kConfigSfida},
        {"duration not offered", c.a.id, aliasB, "50", "8a100a3b2b1b28b0b13b0c0c0c0b1b0"},
        {"meat not at the level", c.a.id, aliasB, "50", "1a120a3b2b1b28b0b13b0c0c0c0b1b0"},
        {"no record", c.a.id, aliasB, "0", "8a120"},
    };
    const std::string prima = dumpDb(c.s.db());
    for (const Caso& k : casi)
        EXPECT_FALSE(c.crea(k.da, k.contro, k.score, k.config).successo()) << k.cosa;
    EXPECT_EQ(dumpDb(c.s.db()), prima);
    EXPECT_TRUE(c.crea(c.a.id, aliasB, "200").successo());
}

TEST(Sfide, OpponentsWithADeviceComeFirstAndFacebookFriendsMapBack) {
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo");
    const Giocatore b = nuovoGiocatore(s, "Bice", false);
    const Giocatore d = nuovoGiocatore(s, "Dario");
    for (int i = 0; i < 8; ++i) {
        auto r = s.chiama("servizio_getplayer.aspx", {{"iduser", a.id}});
        ASSERT_TRUE(r.successo());
        EXPECT_EQ(r.valore(3), "Dario");
    }
    // Bice links Facebook; Aldo finds her as a friend and challenges her.
    ASSERT_TRUE(s.chiama("servizio_updatefb.aspx", {{"mail", b.mail},
                                                    {"nick", b.nick},
                                                    {"idfb", "5550001"},
                                                    {"fbToken", s.tokenFacebook("5550001")}})
                    .successo());
    auto fb = s.chiama("servizio_getplayerfb.aspx", {{"iduserfb", "5550001"}});
    ASSERT_TRUE(fb.successo());
    EXPECT_EQ(fb.valore(3), "Bice");
    EXPECT_NE(fb.valore(2), b.id);
    EXPECT_FALSE(s.chiama("servizio_getplayerfb.aspx", {{"iduserfb", "5550002"}}).successo());
    ASSERT_TRUE(s.chiama("servizio_makesfida.aspx", {{"iduser1", a.id},
                                                     {"iduser2", fb.valore(2)},
                                                     {"score1", "100"},
                                                     {"config", kConfigSfida}})
                    .successo());
    auto bAttive = s.chiama("servizio_getsfideactive.aspx", {{"iduser", b.id}});
    ASSERT_EQ(bAttive.figlio(3)->child.size(), 1u);
    EXPECT_EQ(bAttive.figlio(3)->child[0].valore(2), "Aldo");
    // Once both others are in a challenge with him, nobody fits.
    auto dd = s.chiama("servizio_getplayer.aspx", {{"iduser", a.id}});
    ASSERT_TRUE(s.chiama("servizio_makesfida.aspx", {{"iduser1", a.id},
                                                     {"iduser2", dd.valore(2)},
                                                     {"score1", "100"},
                                                     {"config", kConfigSfida}})
                    .successo());
    EXPECT_FALSE(s.chiama("servizio_getplayer.aspx", {{"iduser", a.id}}).successo());
    EXPECT_TRUE(s.chiama("servizio_getplayer.aspx", {{"iduser", b.id}}).successo());
}

}  // namespace
}  // namespace tizzo::prova
