#include <gtest/gtest.h>

#include <string>

#include "domain/classifiche.h"

namespace tizzo::server {
namespace {

// The rendered first entries are reused until a change reaches them: a score inside the kept
// window, a nickname of an entry in it, a removal from it. A change far below leaves them.
TEST(BoardWindow, TheRenderedTopIsRebuiltOnlyWhenAChangeReachesIt) {
    Classifiche c;
    int rese = 0;
    auto rendi = [&](const std::vector<Classifiche::VoceConNick>& voci) {
        ++rese;
        std::string out;
        for (const auto& v : voci) out += *v.nick + "=" + std::to_string(v.voce.punteggio) + ";";
        return out;
    };
    const std::size_t sotto = Classifiche::kFinestraResa + 50;
    for (std::int64_t a = 1; a <= static_cast<std::int64_t>(sotto); ++a) {
        c.nick(a, "p" + std::to_string(a));
        c.aggiorna(0, {a, 10'000 - a, 100, a});
    }
    auto primo = c.primiResi(0, 2, rendi);
    ASSERT_TRUE(primo);
    EXPECT_EQ(*primo, "p1=9999;p2=9998;");
    EXPECT_EQ(*c.primiResi(0, 2, rendi), *primo);
    EXPECT_EQ(rese, 1);

    // Below the kept window of the board: the bytes stay.
    c.aggiorna(0, {static_cast<std::int64_t>(sotto), 10'000 - static_cast<std::int64_t>(sotto) + 1,
                   100, 1});
    c.nick(static_cast<std::int64_t>(sotto) - 1, "lontano");
    EXPECT_EQ(*c.primiResi(0, 2, rendi), "p1=9999;p2=9998;");
    EXPECT_EQ(rese, 1);

    struct Caso {
        const char* nome;
        std::function<void()> cambia;
        const char* atteso;
    };
    const Caso casi[] = {
        {"a score into the top",
         [&] {
             c.aggiorna(0, {120, 9999, 50, 1});
         },
         "p120=9999;p1=9999;"},
        {"a nickname in the top", [&] { c.nick(1, "Anna"); }, "p120=9999;Anna=9999;"},
        {"a removal from the top", [&] { c.rimuovi(120); }, "Anna=9999;p2=9998;"},
    };
    for (const auto& k : casi) {
        SCOPED_TRACE(k.nome);
        const int prima = rese;
        k.cambia();
        auto resa = c.primiResi(0, 2, rendi);
        ASSERT_TRUE(resa);
        EXPECT_EQ(*resa, k.atteso);
        EXPECT_EQ(rese, prima + 1);
    }
    // An entry whose nickname memory does not know: the database must answer.
    c.aggiorna(7, {9000, 1, 1, 1});
    EXPECT_EQ(c.primiResi(7, 30, rendi), nullptr);
    auto mia = c.mia(0, 2);
    EXPECT_EQ(mia.rank, 2u);
    EXPECT_EQ(mia.nick, "p2");
    EXPECT_FALSE(c.mia(0, 9000).nick);
}

}  // namespace
}  // namespace tizzo::server
