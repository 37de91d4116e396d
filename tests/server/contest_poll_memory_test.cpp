#include <gtest/gtest.h>

#include <fstream>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// On the real clock the contest poll is answered from memory after its first answer: every
// start and stop of the operator is seen by the very next poll, repeated polls included.
TEST(ConcorsoInMemoria, EveryStartAndStopIsSeenByTheNextPoll) {
    ServizioDiProva::Opzioni o;
    o.orologioDiProva = false;
    ServizioDiProva s(o);
    auto stato = [&] { return s.chiama("servizio_getconcorsoattivo.aspx", {{"ver", "3"}}); };
    std::ofstream(s.media() / "c.jpg", std::ios::binary) << "\xff\xd8jpeg";
    struct Passo {
        std::vector<std::string> verbo;
        const char* esito;
        const char* numero;
    };
    const Passo passi[] = {
        {{}, "False", "0"},
        {{"contest", "start", "--number", "4", "--type", "1", "--picture", "c.jpg"}, "True", "4"},
        {{"contest", "stop"}, "False", "4"},
        {{"contest", "start", "--number", "9", "--type", "3", "--picture", "c.jpg"}, "True", "9"},
    };
    for (const auto& p : passi) {
        SCOPED_TRACE(p.numero);
        if (!p.verbo.empty()) {
            ASSERT_EQ(s.admin(p.verbo), 0);
        }
        for (int volta = 0; volta < 3; ++volta) {
            auto r = stato();
            EXPECT_EQ(r.valore(1), p.esito);
            EXPECT_EQ(r.valore(2), p.numero);
            EXPECT_EQ(r.child.size(), 6u);
        }
    }
}

}  // namespace
}  // namespace tizzo::prova
