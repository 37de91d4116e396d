#include "domain/challenge/house_games.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "mondo_sfide.h"
#include "storage/connessione_db.h"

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
// restart it is played and closed exactly once, the one being played once its lease ran out.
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
        if (atteso == 1) {
            // Its lease (the longest play and a minute) holds across the restart: the game
            // waits for it, then the next claim plays it again.
            EXPECT_EQ(c.s.log().find("back in the queue"), std::string::npos) << c.s.log();
            EXPECT_EQ(valoreDb(c.s.db(), "SELECT state * 10 + claims FROM house_games"), 11);
            ASSERT_EQ(c.s.admin({"clock", "advance", "121"}), 0);
        }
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

// Claims are leases: a game leased to one server is taken by no other (nor by the same one
// started again) until its lease runs out; then it is taken back once, and only the new
// holder's result is stored. Servers claiming at once take each game exactly once.
TEST(HouseGames, ClaimsAreLeasesThatNoOtherServerTakesBeforeTheyRunOut) {
    ControLaCasa c(kImpostazioni + "house_workers = 0\n");
    for (int k = 0; k < 7; ++k) ASSERT_TRUE(c.sfida(std::to_string(10 + k)).successo()) << k;
    c.s.ferma();
    using server::HouseLease;
    using server::Transazione;
    const auto db = server::apriStorage(c.s.db());
    auto claim = [&](const HouseLease& l) {
        std::optional<std::int64_t> id;
        db->scrivi([&](Transazione& tx) {
            if (auto job = server::claimHouseGame(tx, l)) id = job->challengeId;
        });
        return id;
    };
    auto resume = [&](std::int64_t now) {
        std::int64_t n = 0;
        db->scrivi([&](Transazione& tx) { n = server::resumeHouseGames(tx, now); });
        return n;
    };
    auto store = [&](const std::string& holder, std::int64_t id) {
        bool ok = false;
        db->scrivi([&](Transazione& tx) { ok = server::storeHouseResult(tx, holder, id, 77, 5); });
        return ok;
    };
    // Every queued game taken by servers claiming at once, each on its own connection.
    std::mutex m;
    std::vector<std::int64_t> taken;
    std::vector<std::thread> servers;
    for (int k = 0; k < 3; ++k)
        servers.emplace_back([&, k] {
            const auto own = server::apriStorage(c.s.db());
            const HouseLease l{"s" + std::to_string(k), 1000, 1120};
            for (;;) {
                std::optional<std::int64_t> id;
                own->scrivi([&](Transazione& tx) {
                    auto job = server::claimHouseGame(tx, l);
                    id = job ? std::optional(job->challengeId) : std::nullopt;
                });
                if (!id) return;
                std::lock_guard lock(m);
                taken.push_back(*id);
            }
        });
    for (auto& t : servers) t.join();
    EXPECT_EQ(taken.size(), 7u);
    EXPECT_EQ(std::set<std::int64_t>(taken.begin(), taken.end()).size(), taken.size())
        << "a game taken twice";
    EXPECT_EQ(valoreDb(c.s.db(), "SELECT COUNT(*) FROM house_games WHERE state = 1 AND claims = 1"),
              7);

    EXPECT_FALSE(claim({"b", 1119, 1239})) << "all leased";
    EXPECT_EQ(resume(1119), 0) << "a server starting while the leases hold leaves them";
    // The oldest game, back to the queue with every other once the leases ran out.
    const std::int64_t oldest =
        valoreDb(c.s.db(),
                 "SELECT challenge_id FROM house_games ORDER BY created_at, "
                 "challenge_id LIMIT 1");
    std::string first;
    apriDbDiProva(c.s.db())->leggi([&](Transazione& tx) {
        first =
            tx.una("SELECT claimed_by FROM house_games WHERE challenge_id = ?", {oldest})->testo(0);
    });
    EXPECT_EQ(resume(1121), 7);
    ASSERT_EQ(claim({"b", 1121, 1241}), oldest);
    EXPECT_FALSE(store(first, oldest)) << "the first holder's late result";
    EXPECT_TRUE(store("b", oldest));
    EXPECT_FALSE(store("b", oldest)) << "stored once";
    EXPECT_EQ(valoreDb(c.s.db(),
                       "SELECT state * 100 + claims * 10 FROM house_games "
                       "WHERE challenge_id = " +
                           std::to_string(oldest)),
              220);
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
