#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "servizio_di_prova.h"
#include "support/program_run.h"

namespace tizzo::prova {
namespace {

// A request: from which loopback address, with which header lines.
struct Da {
    std::string origine;
    ServizioDiProva::Coppie intestazioni;
};

ServizioDiProva::Coppie xff(std::vector<std::string> righe) {
    ServizioDiProva::Coppie out;
    for (auto& r : righe) out.emplace_back("X-Forwarded-For", std::move(r));
    return out;
}

// Which address the per-address limits count a request by, seen from outside: with a budget
// of one login per address, the case's request signs in, then a request that must count as
// the same client is refused, and requests that must count as someone else are not.
TEST(ProxyFidati, TheLimitsCountTheClientATrustedBalancerNamesAndIgnoreEveryoneElsesHeader) {
    ServizioDiProva s(
        {.argomenti = {"--rate-limit", "login=1/3600", "--trusted-proxy", "127.0.0.1",
                       "--trusted-proxy", "127.0.0.3", "--trusted-proxy", "127.0.0.4",
                       "--trusted-proxy", "127.0.0.8/29", "--trusted-proxy", "10.9.0.0/16"}});
    s.registra("vera@rovenza.it", "Vera");
    auto entra = [&](const Da& da) {
        const auto r =
            s.getDa(da.origine,
                    ServizioDiProva::indirizzo("servizio_login_sfide.aspx",
                                               parametriLogin("vera@rovenza.it", "Vera")),
                    da.intestazioni);
        const auto p = parseRisposta(r.corpo);
        return r.stato == 200 && p && p->successo();
    };
    struct Caso {
        const char* nome;
        Da richiesta;
        Da stessoCliente;
        std::vector<Da> altri;
    };
    // Each case spends addresses no other case uses.
    const Caso casi[] = {
        {"an untrusted peer's header is ignored",
         {"127.0.0.2", xff({"198.51.100.1"})},
         {"127.0.0.2", {}},
         {{"127.0.0.1", xff({"198.51.100.1"})}}},
        {"a trusted peer names the client, whichever trusted peer relays him",
         {"127.0.0.1", xff({"198.51.100.2"})},
         {"127.0.0.3", xff({"198.51.100.2"})},
         {{"127.0.0.1", {}}}},
        {"hops: trusted inner balancers skipped, what the client wrote before them not read",
         {"127.0.0.1", xff({"203.0.113.9, 198.51.100.3, 10.9.4.7"})},
         {"127.0.0.1", xff({"198.51.100.3"})},
         {{"127.0.0.1", xff({"203.0.113.9"})}, {"127.0.0.1", xff({"10.9.4.7"})}}},
        {"several header lines read as one list in order",
         {"127.0.0.1", xff({"198.51.100.4", "10.9.0.8"})},
         {"127.0.0.1", xff({"198.51.100.4"})},
         {{"127.0.0.1", xff({"10.9.0.8"})}}},
        {"a malformed last hop: the trusted peer itself",
         {"127.0.0.3", xff({"198.51.100.5, not-an-address"})},
         {"127.0.0.3", {}},
         {{"127.0.0.1", xff({"198.51.100.5"})}}},
        {"an address with a port is malformed too",
         {"127.0.0.4", xff({"198.51.100.6:4711"})},
         {"127.0.0.4", {}},
         {{"127.0.0.1", xff({"198.51.100.6"})}}},
        {"garbage before the client's hop is never read",
         {"127.0.0.1", xff({"<script>, 198.51.100.7"})},
         {"127.0.0.1", xff({"198.51.100.7"})},
         {}},
        {"an IPv6 client counted by its /64",
         {"127.0.0.1", xff({"2001:db8:1:2::5"})},
         {"127.0.0.1", xff({"2001:db8:1:2:ffff::1"})},
         {{"127.0.0.1", xff({"2001:db8:1:3::5"})}}},
        {"an empty header: the peer, each address of a trusted block its own",
         {"127.0.0.9", xff({""})},
         {"127.0.0.9", {}},
         {{"127.0.0.10", {}}}},
        {"every hop trusted: the farthest one",
         {"127.0.0.11", xff({"10.9.7.7, 127.0.0.1"})},
         {"127.0.0.1", xff({"10.9.7.7"})},
         {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(entra(c.richiesta));
        EXPECT_FALSE(entra(c.stessoCliente));
        for (const auto& altro : c.altri) EXPECT_TRUE(entra(altro)) << altro.origine;
    }
}

// A proxy named wrongly stops the start with its reason rather than trusting nothing (or
// more than meant) without a word.
TEST(ProxyFidati, AnAddressThatIsNoneIsRefusedAtStart) {
    for (const char* voce :
         {"10.0.0.1/33", "balancer.example", "10.0.0.0/", "10.0.0.0/8x", "::1/129", ""}) {
        const auto r =
            testing::ProgramRun(ServizioDiProva::binario().string())
                .args({"--db", "unused.sqlite", "--listen", "127.0.0.1:0", "--trusted-proxy", voce})
                .timeLimit(std::chrono::seconds(20))
                .run();
        EXPECT_EQ(r.status, 2) << voce << ": " << r.said();
        EXPECT_NE(r.err.find("--trusted-proxy needs"), std::string::npos) << voce;
    }
}

}  // namespace
}  // namespace tizzo::prova
