#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// The answer is due exactly five minutes after the house played.
const std::string kImpostazioni = "house_delay_min = 300\nhouse_delay_max = 300\n";

// The worker plays outside any request: wait (a bounded while) until the game reaches a
// state. The due time itself is on the service's test clock.
bool attendiStato(ServizioDiProva& s, int stato) {
    const auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < fine) {
        if (valoreDb(s.db(), "SELECT MIN(state) FROM house_games") == stato) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

struct ControLaCasa {
    ServizioDiProva s;
    Giocatore aldo;
    std::string casa;  // Aldo's alias of the house player

    explicit ControLaCasa(const std::string& impostazioni)
        : s(ServizioDiProva::Opzioni{.impostazioni = impostazioni}) {
        std::string out;
        EXPECT_EQ(s.admin({"house", "add", "--count", "1", "--levels", "6"}, &out), 0);
        aldo = nuovoGiocatore(s, "Aldo");
        pushDi(s, aldo.token);
        auto r = s.chiama("servizio_getplayer.aspx", {{"iduser", aldo.id}});
        EXPECT_EQ(r.valore(3), "Casa Rovenza 1");
        casa = r.valore(2);
    }
    RispostaServizio sfida(const std::string& score) {
        return s.chiama(
            "servizio_makesfida.aspx",
            {{"iduser1", aldo.id}, {"iduser2", casa}, {"score1", score}, {"config", kConfigSfida}});
    }
    std::vector<std::pair<std::string, std::string>> push() { return pushDi(s, aldo.token); }
    RispostaServizio concluse() {
        return s.chiama("servizio_getsfidecomplete.aspx", {{"iduser", aldo.id}});
    }
};

// A player alone with the house: his challenge is played by the house, and at its due time
// the answer comes as a person's would: push "2", the past tab with the house's score and
// the result, the challenge board.
TEST(HouseGames, TheHouseAnswersAtItsDueTimeAsAPlayerWould) {
    ControLaCasa c(kImpostazioni);
    ASSERT_TRUE(c.sfida("40").successo());
    ASSERT_TRUE(attendiStato(c.s, 2)) << c.s.log();
    const long long score = valoreDb(c.s.db(), "SELECT score FROM house_games");
    ASSERT_GT(score, 40) << "a level-6 house player beats 40 on two orders in 120 s";

    // Played, not yet answered: nothing on the past tab, no push.
    ASSERT_EQ(c.s.admin({"clock", "advance", "299"}), 0);
    EXPECT_TRUE(c.concluse().figlio(2)->child.empty());
    const auto prima = c.push();
    for (const auto& p : prima) EXPECT_NE(p.first, "2");

    ASSERT_EQ(c.s.admin({"clock", "advance", "1"}), 0);
    auto concluse = c.concluse();
    ASSERT_EQ(concluse.figlio(2)->child.size(), 1u);
    const auto& riga = concluse.figlio(2)->child[0];
    EXPECT_EQ(riga.valore(1), c.aldo.id);
    EXPECT_EQ(riga.valore(2), c.casa);
    EXPECT_EQ(riga.valore(4), "Casa Rovenza 1");
    EXPECT_EQ(riga.valore(5), "40");
    EXPECT_EQ(riga.valore(6), std::to_string(score));
    EXPECT_EQ(riga.valore(9), "0") << "played to the end";
    EXPECT_EQ(riga.valore(10), "True") << "a rematch is offered";
    const auto dopo = c.push();
    ASSERT_EQ(dopo.size(), 1u);
    EXPECT_EQ(dopo[0].first, "2");
    EXPECT_NE(dopo[0].second.find("Casa Rovenza 1"), std::string::npos);

    auto board = c.s.chiama("servizio_getclassificasfide.aspx", {{"n", "30"}, {"id", c.aldo.id}});
    const auto* mia = board.figlio(2);
    ASSERT_NE(mia, nullptr);
    EXPECT_EQ(mia->valore(3), "Aldo");
    EXPECT_EQ(mia->valore(4), "1");  // played
    EXPECT_EQ(mia->valore(6), "1");  // lost
    EXPECT_EQ(mia->valore(7), "1");  // a loss played to the end

    std::string lista;
    ASSERT_EQ(c.s.admin({"house", "list"}, &lista), 0);
    EXPECT_NE(lista.find("Casa Rovenza 1\t6\t1\t1\t0\t3\t0"), std::string::npos) << lista;
}

// kill -9 with a game queued, and again with a game in the middle of its play: after each
// restart it is played and closed exactly once.
TEST(HouseGames, AKilledServicePlaysAQueuedGameOnceAndClosesItOnce) {
    struct Caso {
        const char* nome;
        std::string primaCorsa;  // settings of the run that is killed
    };
    // Replaced by sleep, so the process the service started is the one that sleeps.
    const std::string dorme = "#!/bin/sh\nexec sleep 30\n";
    for (const Caso& caso : {Caso{"queued", kImpostazioni + "house_workers = 0\n"},
                             Caso{"being played", kImpostazioni + "house_program = PROGRAMMA\n"}}) {
        SCOPED_TRACE(caso.nome);
        std::string impostazioni = caso.primaCorsa;
        const auto fermo = std::filesystem::temp_directory_path() /
                           ("tizzo-house-sleeps-" + std::to_string(getpid()) + ".sh");
        if (auto at = impostazioni.find("PROGRAMMA"); at != std::string::npos) {
            std::ofstream(fermo) << dorme;
            std::filesystem::permissions(fermo, std::filesystem::perms::owner_all);
            impostazioni.replace(at, 9, fermo.string());
        }
        ControLaCasa c(impostazioni);
        ASSERT_TRUE(c.sfida("40").successo());
        const int atteso = impostazioni.find("house_workers = 0") != std::string::npos ? 0 : 1;
        ASSERT_TRUE(attendiStato(c.s, atteso)) << c.s.log();
        c.s.uccidi();
        c.s.aggiungiImpostazioni(std::string("house_workers = 1\nhouse_program = ") +
                                 TIZZO_HOUSE_BIN + "\n");
        c.s.avvia();
        ASSERT_TRUE(attendiStato(c.s, 2)) << c.s.log();
        ASSERT_EQ(c.s.admin({"clock", "advance", "300"}), 0);
        ASSERT_EQ(c.concluse().figlio(2)->child.size(), 1u);
        c.s.ferma();
        c.s.avvia();
        ASSERT_EQ(c.s.admin({"clock", "advance", "3600"}), 0);
        EXPECT_EQ(c.concluse().figlio(2)->child.size(), 1u);
        const auto push = c.push();
        ASSERT_EQ(push.size(), 1u);
        EXPECT_EQ(push[0].first, "2");
        EXPECT_EQ(valoreDb(c.s.db(),
                           "SELECT played FROM challenge_stats WHERE account_id = " + c.aldo.id),
                  1);
        EXPECT_EQ(valoreDb(c.s.db(), "SELECT state * 10 + claims FROM house_games"),
                  atteso == 0 ? 31 : 32)
            << "closed; claimed once, or twice when the first play was cut short";
        std::filesystem::remove(fermo);
    }
}

// The daily cap answers the challenge's negative answer; a game that cannot be played is
// left by the house, so the challenger wins at once.
TEST(HouseGames, ADailyCapAndAGameThatCannotBePlayed) {
    ControLaCasa c(kImpostazioni + "house_daily_cap = 2\nhouse_program = /bin/false\n");
    ASSERT_TRUE(c.sfida("10").successo());
    ASSERT_TRUE(c.sfida("20").successo());
    EXPECT_FALSE(c.sfida("30").successo());
    EXPECT_TRUE(c.sfida("20").successo()) << "a resend of one made is no new challenge";
    ASSERT_TRUE(attendiStato(c.s, 4)) << c.s.log();
    EXPECT_EQ(valoreDb(c.s.db(), "SELECT COUNT(*) FROM challenges WHERE state = 3"), 2);
    const auto push = c.push();
    ASSERT_EQ(push.size(), 2u);
    EXPECT_EQ(push[0].first, "3");
    ASSERT_EQ(c.s.admin({"clock", "advance", "86400"}), 0);
    EXPECT_TRUE(c.sfida("30").successo()) << "a new day";
}

}  // namespace
}  // namespace tizzo::prova
