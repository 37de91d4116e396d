#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// kill -9 in the middle of a stream of score submissions: every score whose answer arrived
// must be there after the restart.
TEST(Durabilita, EveryAcknowledgedScoreSurvivesKillMinusNine) {
    ServizioDiProva s;
    constexpr int kGiocatori = 40, kFili = 4, kPerGiocatore = 18;  // below the rate limit
    std::vector<std::string> ids;
    for (int i = 0; i < kGiocatori; ++i)
        ids.push_back(
            s.registra("p" + std::to_string(i) + "@rovenza.it", "Giocatore " + std::to_string(i)));

    std::mutex m;
    std::map<std::string, long long> confermati;  // account → highest acknowledged score
    std::atomic<int> conferme{0};
    std::atomic<bool> fine{false};
    std::vector<std::thread> fili;
    for (int f = 0; f < kFili; ++f)
        fili.emplace_back([&, f] {
            // Scores rise with every round, so the best is the last acknowledged one.
            for (int giro = 1; giro <= kPerGiocatore && !fine; ++giro)
                for (int g = f; g < kGiocatori && !fine; g += kFili) {
                    long long punti = giro * 100 + g;
                    try {
                        auto r = s.chiama("servizio_setpunteggio_v3.aspx",
                                          {{"id", ids[static_cast<std::size_t>(g)]},
                                           {"punteggio", std::to_string(punti)},
                                           {"key", s.firma(punti)},
                                           {"concorso", "0"}});
                        if (!r.successo()) continue;
                        std::lock_guard lock(m);
                        confermati[ids[static_cast<std::size_t>(g)]] = punti;
                        ++conferme;
                    } catch (const std::exception&) {
                        return;  // the server is gone
                    }
                }
        });
    auto inizio = std::chrono::steady_clock::now();
    while (conferme < 400 && std::chrono::steady_clock::now() - inizio < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    s.uccidi();
    auto ucciso = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - inizio);
    fine = true;
    for (auto& t : fili) t.join();
    ASSERT_GT(conferme.load(), 0);

    s.avvia();
    int presenti = 0;
    for (const auto& [id, punti] : confermati) {
        auto r =
            s.chiama("servizio_getclassifica_v3.aspx", {{"n", "1"}, {"id", id}, {"concorso", "0"}});
        auto* mia = r.figlio(2);
        ASSERT_TRUE(mia);
        // Later submissions may have committed without their answer arriving: at least.
        EXPECT_GE(std::stoll(mia->valore(4)), punti) << "account " << id;
        presenti += std::stoll(mia->valore(4)) >= punti ? 1 : 0;
    }
    std::printf(
        "durability: %d submissions acknowledged, kill -9 after %lld ms, %d/%zu players' "
        "acknowledged best "
        "present after restart\n",
        conferme.load(), static_cast<long long>(ucciso.count()), presenti, confermati.size());
}

}  // namespace
}  // namespace tizzo::prova
