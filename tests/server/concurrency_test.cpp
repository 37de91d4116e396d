#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// Scores committed on several connections at once while others read the board: every board
// read is ordered as a board is, and once the writers are done the board holds each
// player's last score. Under scripts/tsan.sh this is the run that has the I/O threads, the
// database workers and the boards' index meet.
TEST(Concurrency, ScoresWrittenWhileTheBoardIsReadLeaveAnOrderedCompleteBoard) {
    ServizioDiProva s;
    constexpr int kPlayers = 24, kWriters = 3, kRounds = 6, kReaders = 2;  // below the rate limit
    std::vector<std::string> ids;
    for (int i = 0; i < kPlayers; ++i)
        ids.push_back(s.registra("c" + std::to_string(i) + "@rovenza.it",
                                 "Concorrente " + std::to_string(i)));
    auto points = [](int round, int player) { return round * 1000LL + player; };

    std::atomic<int> refused{0}, disordered{0}, reads{0};
    std::atomic<bool> writing{true};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r)
        readers.emplace_back([&, r] {
            // Bounded: the writers' end stops it, and so does a cap on reads.
            for (int k = 0; writing && k < 2000; ++k) {
                auto board = s.chiama(
                    "servizio_getclassifica_v3.aspx",
                    {{"n", "30"}, {"id", ids[static_cast<std::size_t>(r)]}, {"concorso", "0"}});
                ++reads;
                const auto* list = board.figlio(1);
                if (!list) continue;  // no entry yet
                long long previous = -1;
                long long previousRank = 0;
                for (const auto& row : list->child) {
                    const long long score = std::stoll(row.valore(4));
                    const long long rank = std::stoll(row.valore(3));
                    if ((previous >= 0 && score > previous) || rank <= previousRank) ++disordered;
                    previous = score;
                    previousRank = rank;
                }
            }
        });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int round = 1; round <= kRounds; ++round)
                for (int p = w; p < kPlayers; p += kWriters) {
                    const long long v = points(round, p);
                    auto r = s.chiama("servizio_setpunteggio_v3.aspx",
                                      {{"id", ids[static_cast<std::size_t>(p)]},
                                       {"punteggio", std::to_string(v)},
                                       {"key", s.firma(v)},
                                       {"concorso", "0"}});
                    if (!r.successo()) ++refused;
                }
        });
    for (auto& t : writers) t.join();
    writing = false;
    for (auto& t : readers) t.join();

    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(disordered.load(), 0) << "over " << reads.load() << " board reads";
    for (int p = 0; p < kPlayers; ++p) {
        auto board =
            s.chiama("servizio_getclassifica_v3.aspx",
                     {{"n", "1"}, {"id", ids[static_cast<std::size_t>(p)]}, {"concorso", "0"}});
        const auto* own = board.figlio(2);
        ASSERT_TRUE(own) << "player " << p;
        EXPECT_EQ(own->valore(4), std::to_string(points(kRounds, p))) << "player " << p;
    }
}

}  // namespace
}  // namespace tizzo::prova
