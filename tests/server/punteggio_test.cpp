/*
 * Runs the game service and checks, through the pages the game calls, how scores are accepted,
 * ranked and turned into levels. Scores go in through invia and come back through tabellone.
 * Operator commands move the service's clock or add demo players between calls. Each test starts
 * its own service and counts on an empty board; within a test the steps build on one another, so
 * their order matters.
 */
#include <gtest/gtest.h>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

struct Voce {
    std::string nick, rank, punti;
};
struct Tabellone {
    std::vector<Voce> voci;
    Voce mia;
};

// n and id are passed on as text so that a test can send a bad count or no player. An absent list
// or own entry leaves that part of the result empty instead of failing here.
Tabellone tabellone(ServizioDiProva& s, const std::string& id, const std::string& n = "30",
                    const std::string& concorso = "0") {
    auto r =
        s.chiama("servizio_getclassifica_v3.aspx", {{"n", n}, {"id", id}, {"concorso", concorso}});
    Tabellone t;
    if (auto* l = r.figlio(1))
        for (const auto& v : l->child) t.voci.push_back({v.valore(2), v.valore(3), v.valore(4)});
    if (auto* m = r.figlio(2)) t.mia = {m->valore(2), m->valore(3), m->valore(4)};
    return t;
}

// Sends the key untouched, which lets a test pair a score with a signature that does not fit; the
// overload below signs the number correctly.
RispostaServizio invia(ServizioDiProva& s, const std::string& id, const std::string& punti,
                       const std::string& key) {
    return s.chiama("servizio_setpunteggio_v3.aspx",
                    {{"id", id}, {"punteggio", punti}, {"key", key}, {"concorso", "0"}});
}
RispostaServizio invia(ServizioDiProva& s, const std::string& id, long long punti) {
    return invia(s, id, std::to_string(punti), s.firma(punti));
}

TEST(Punteggio, SignatureAndBoundsDecideAndRefusalsChangeNothing) {
    ServizioDiProva s;
    auto id = s.registra("a@rovenza.it", "Anna");
    std::string lower = s.firma(300);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Caso {
        const char* nome;
        std::string punti, key;
    };
    // The rows for -5 and 10001 carry the right key for their own number, so the key is no reason
    // to refuse them. "0300" and "+300" carry the key of 300, so a service that parsed the text
    // leniently before checking would let them in.
    const std::vector<Caso> rifiutati{
        {"key of another score", "300", s.firma(301)},
        {"32 hexadecimal digits of nothing", "300", std::string(32, 'A')},
        {"lower-case key", "300", lower},
        {"no key", "300", ""},
        {"non-canonical text", "0300", s.firma(300)},
        {"plus sign", "+300", s.firma(300)},
        {"negative", "-5", s.firma(-5)},
        {"beyond the plausible bound", "10001", s.firma(10001)},
        {"huge", "99999999999999999999999", s.firma(1)},
        {"not a number", "abc", s.firma(0)},
    };
    for (const auto& c : rifiutati) EXPECT_FALSE(invia(s, id, c.punti, c.key).successo()) << c.nome;
    EXPECT_FALSE(invia(s, "123456789012", 300).successo()) << "unknown player";
    EXPECT_TRUE(tabellone(s, id).voci.empty());
    EXPECT_EQ(tabellone(s, id).mia.punti, "0");

    // Together with the refused 10001 this fixes the bound as inclusive: 10000 still counts.
    auto ok = invia(s, id, 10000);
    EXPECT_TRUE(ok.successo());
    EXPECT_EQ(tabellone(s, id).mia.punti, "10000");
    s.ferma();
    auto log = s.log();
    EXPECT_NE(log.find("score refused: bad key"), std::string::npos);
    EXPECT_NE(log.find("score refused: out of bounds"), std::string::npos);
    // The right key for 300 was sent with "0300" and "+300"; it must not be readable in the log.
    EXPECT_EQ(log.find(s.firma(300)), std::string::npos);
}

TEST(Punteggio, BoardRanksBestScoresFirstReachedFirstWithTheOwnEntry) {
    ServizioDiProva s;
    auto anna = s.registra("a@rovenza.it", "Anna");
    auto bruno = s.registra("b@rovenza.it", "Bruno");
    auto carla = s.registra("c@rovenza.it", "Carla");
    auto dario = s.registra("d@rovenza.it", "Dario");
    ASSERT_TRUE(invia(s, bruno, 500).successo());
    ASSERT_TRUE(invia(s, anna, 500).successo());  // same score, later: ranks after Bruno
    ASSERT_TRUE(invia(s, carla, 200).successo());
    ASSERT_TRUE(invia(s, carla, 700).successo());
    ASSERT_TRUE(invia(s, carla, 100).successo());  // a worse game changes nothing
    ASSERT_TRUE(invia(s, carla, 700).successo());  // nor does a resend

    auto t = tabellone(s, anna);
    ASSERT_EQ(t.voci.size(), 3u);
    EXPECT_EQ(t.voci[0].nick, "Carla");
    EXPECT_EQ(t.voci[0].punti, "700");
    EXPECT_EQ(t.voci[1].nick, "Bruno");
    EXPECT_EQ(t.voci[2].nick, "Anna");
    for (std::size_t i = 0; i < t.voci.size(); ++i)
        EXPECT_EQ(t.voci[i].rank, std::to_string(i + 1));
    EXPECT_EQ(t.mia.nick, "Anna");
    EXPECT_EQ(t.mia.rank, "3");
    EXPECT_EQ(t.mia.punti, "500");

    // Dario has no score: he is missing from the list but gets the place after the three ranked
    // players, 3 + 1 = 4. A request without an id gets the same place.
    auto senza = tabellone(s, dario);
    EXPECT_EQ(senza.mia.nick, "Dario");
    EXPECT_EQ(senza.mia.rank, "4");
    EXPECT_EQ(senza.mia.punti, "0");
    EXPECT_EQ(tabellone(s, "").mia.rank, "4");
    // n shortens the list only: with 2, Anna is cut from it and still reads rank 3.
    EXPECT_EQ(tabellone(s, anna, "2").voci.size(), 2u);
    EXPECT_EQ(tabellone(s, anna, "2").mia.rank, "3");
    EXPECT_TRUE(tabellone(s, anna, "x").voci.empty());

    // A restart loads the same board from the database.
    s.ferma();
    s.avvia();
    // Bruno must still precede Anna at 500 each, so the order in which equal scores were reached
    // has to survive the restart too.
    auto dopo = tabellone(s, anna);
    ASSERT_EQ(dopo.voci.size(), 3u);
    EXPECT_EQ(dopo.voci[1].nick, "Bruno");
    EXPECT_EQ(dopo.mia.rank, "3");
}

TEST(Punteggio, LevelRisesOncePerWinningScoreAndDuplicatesCountOnce) {
    ServizioDiProva s;
    auto id = s.registra("a@rovenza.it", "Anna");
    auto livello = [&] { return s.chiama("servizio_getlivello.aspx", {{"id", id}}).valore(2); };
    EXPECT_EQ(livello(), "1");
    // Level 1 has a target of 2 customers: 70 × 2 + 25 = 165 wins it.
    EXPECT_EQ(invia(s, id, 164).valore(2), "1");
    EXPECT_EQ(invia(s, id, 165).valore(2), "2");
    EXPECT_EQ(invia(s, id, 165).valore(2), "2");  // the same score again within ten minutes
    EXPECT_EQ(invia(s, id, 166).valore(2), "3");
    ASSERT_EQ(s.admin({"clock", "advance", "601"}), 0);
    EXPECT_EQ(invia(s, id, 165).valore(2), "4");  // ten minutes later it counts again
    EXPECT_EQ(livello(), "4");
    // Ten different scores, so none is dropped as a duplicate. From level 4 ten rises would give
    // 14; the level stops at 10.
    for (int i = 0; i < 10; ++i) invia(s, id, 5000 + i);
    EXPECT_EQ(livello(), "10");
    EXPECT_FALSE(s.chiama("servizio_getlivello.aspx", {{"id", "abc"}}).successo());
}

TEST(Punteggio, BurstBeyondTheRateLimitIsRefusedUntilTheWindowPasses) {
    ServizioDiProva s;
    auto id = s.registra("a@rovenza.it", "Anna");
    int accettati = 0;
    // Scores 100 to 124 in one window: the first 20 pass and the last five are refused, so the
    // best is 100 + 19 = 119.
    for (int i = 0; i < 25; ++i) accettati += invia(s, id, 100 + i).successo() ? 1 : 0;
    EXPECT_EQ(accettati, 20);
    EXPECT_EQ(tabellone(s, id).mia.punti, "119");
    s.admin({"clock", "advance", "601"});
    EXPECT_TRUE(invia(s, id, 50).successo());
}

// The house players' scores reach the general board only where the operator wants them
// there (house_on_board); off by default.
TEST(Punteggio, OperatorsDemoPlayersReachTheRunningBoardWhenTheSettingSaysSo) {
    if (ServizioDiProva::suPostgres())
        GTEST_SKIP() << "SQLite only: the operator's change reaches the boards by the signal file "
                        "beside the database; on PostgreSQL the boards follow the change log";
    for (const bool sulTabellone : {true, false}) {
        SCOPED_TRACE(sulTabellone);
        ServizioDiProva s(ServizioDiProva::Opzioni{
            .impostazioni = sulTabellone ? "house_on_board = true\n" : ""});
        auto id = s.registra("a@rovenza.it", "Anna");
        ASSERT_TRUE(invia(s, id, 100).successo());
        EXPECT_EQ(tabellone(s, id).voci.size(), 1u);
        std::string out;
        ASSERT_EQ(s.admin({"demo", "50"}, &out), 0) << out;
        auto t = tabellone(s, id);
        EXPECT_EQ(t.mia.nick, "Anna");
        EXPECT_FALSE(t.mia.rank.empty());
        if (sulTabellone) {
            EXPECT_EQ(t.voci.size(), 30u);
            // rfind with start 0 can match only at the beginning, which makes this a prefix test.
            EXPECT_EQ(t.voci[0].nick.rfind("Casa Rovenza ", 0), 0u) << t.voci[0].nick;
        } else {
            ASSERT_EQ(t.voci.size(), 1u);
            EXPECT_EQ(t.voci[0].nick, "Anna");
        }
        // A score after the reload still reaches the board.
        ASSERT_TRUE(invia(s, id, 9999).successo());
        EXPECT_EQ(tabellone(s, id).voci[0].nick, "Anna");
        // The demo players exist under both settings, so the one-entry board with the setting off
        // does not come from a command that added nobody.
        ASSERT_EQ(s.admin({"players"}, &out), 0);
        EXPECT_NE(out.find("Casa Rovenza 50"), std::string::npos);
    }
}

}  // namespace
}  // namespace tizzo::prova
