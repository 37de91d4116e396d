#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/contatori.h"
#include "core/limiti_richieste.h"
#include "http/endpoint.h"
#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

using server::Contatori;
using server::LimitiRichieste;

TEST(LimitiRichieste, ABurstUpToTheBucketThenTheRefillRateEachAddressOnItsOwn) {
    double ora = 1000;
    Contatori contatori;
    LimitiRichieste limiti({{"login", {3, 60}}}, contatori, [&] { return ora; });
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiti.consenti("login", "10.0.0.1")) << i;
    EXPECT_FALSE(limiti.consenti("login", "10.0.0.1"));
    EXPECT_TRUE(limiti.esaurito("login", "10.0.0.1"));
    EXPECT_TRUE(limiti.consenti("login", "10.0.0.2"));  // another address
    EXPECT_TRUE(limiti.consenti("unknown rule", "10.0.0.1"));
    ora += 19.9;  // one comes back every 20 s
    EXPECT_FALSE(limiti.consenti("login", "10.0.0.1"));
    ora += 0.2;
    EXPECT_FALSE(limiti.esaurito("login", "10.0.0.1"));
    EXPECT_TRUE(limiti.consenti("login", "10.0.0.1"));
    EXPECT_FALSE(limiti.consenti("login", "10.0.0.1"));
    ora += 3600;  // never more than the bucket
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiti.consenti("login", "10.0.0.1")) << i;
    EXPECT_FALSE(limiti.consenti("login", "10.0.0.1"));
    EXPECT_EQ(contatori.rapporto(), "rate limit login 5");
    EXPECT_EQ(contatori.rapporto(), "");
}

// The rules checked inside a transaction (failed challenge handles, checkuserfb) refill by
// the service clock's seconds their caller passes, whatever the steady clock does, and a
// clock that goes back neither refills nor drains a bucket.
TEST(LimitiRichieste, ServiceClockRulesRefillByTheSecondsTheCallerPasses) {
    double ora = 0;
    Contatori contatori;
    using Tempo = LimitiRichieste::Tempo;
    LimitiRichieste limiti({{"r", {4, 32, Tempo::Servizio}}, {"login", {4, 32}}}, contatori,
                           [&] { return ora; });
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(limiti.consenti("r", "10.0.0.1", 1000)) << i;
    EXPECT_FALSE(limiti.consenti("r", "10.0.0.1", 1000));
    EXPECT_TRUE(limiti.esaurito("r", "10.0.0.1", 1000));
    EXPECT_FALSE(limiti.esaurito("r", "10.0.0.2", 1000));  // another address has its own
    ora += 3600;                                           // the steady clock refills nothing
    EXPECT_TRUE(limiti.esaurito("r", "10.0.0.1", 1000));
    EXPECT_TRUE(limiti.esaurito("r", "10.0.0.1", 1007));  // one comes back every 8 s
    EXPECT_FALSE(limiti.esaurito("r", "10.0.0.1", 1008));
    EXPECT_TRUE(limiti.consenti("r", "10.0.0.1", 1008));
    EXPECT_TRUE(limiti.esaurito("r", "10.0.0.1", 500));    // back: nothing refilled,
    EXPECT_TRUE(limiti.esaurito("r", "10.0.0.1", 1015));   // nor the bucket's time moved back,
    EXPECT_FALSE(limiti.esaurito("r", "10.0.0.1", 1016));  // nor anything drained
    // Each rule is called with its own clock only.
    EXPECT_THROW(limiti.consenti("r", "10.0.0.1"), std::logic_error);
    EXPECT_THROW(limiti.esaurito("login", "10.0.0.1", 1016), std::logic_error);
    EXPECT_TRUE(limiti.consenti("unknown rule", "10.0.0.1", 1016));
    EXPECT_EQ(contatori.rapporto(), "rate limit r 6");
}

// A registration's rule is spent on the I/O thread, where there is no service clock: one on
// the service clock would throw there for every request.
TEST(LimitiRichieste, EndpointsRegisterOnlyKnownSteadyRules) {
    const auto regole = LimitiRichieste::predefinite();
    std::set<std::string> usate;
    for (const server::Endpoint* e : server::tuttiEndpoint()) {
        if (e->regolaFrequenza.empty()) continue;
        auto it = regole.find(e->regolaFrequenza);
        ASSERT_NE(it, regole.end()) << e->nome;
        EXPECT_EQ(it->second.tempo, LimitiRichieste::Tempo::Continuo) << e->nome;
        usate.insert(e->regolaFrequenza);
    }
    EXPECT_EQ(usate, (std::set<std::string>{"elimina_account", "getdatauser", "login"}));
}

TEST(LimitiRichieste, ManyAddressesAreForgottenFilledBucketsFirstThenTheLeastRecentlySeen) {
    double ora = 0;
    Contatori contatori;
    LimitiRichieste limiti({{"r", {1, 1000}}, {"s", {1, 1e9}}}, contatori, [&] { return ora; });
    ASSERT_TRUE(limiti.consenti("r", "spent"));
    for (std::size_t i = 0; i < LimitiRichieste::kIndirizziMax + 10; ++i) {
        ora += 1e-6;
        limiti.esaurito("r", "a" + std::to_string(i));  // full buckets: forgotten first
    }
    EXPECT_TRUE(limiti.esaurito("r", "spent"));

    // Only spent buckets: the half seen least recently makes room, the newer stay spent.
    for (std::size_t i = 0; i < LimitiRichieste::kIndirizziMax; ++i) {
        ora += 1e-6;
        ASSERT_TRUE(limiti.consenti("s", "b" + std::to_string(i)));
    }
    EXPECT_TRUE(limiti.consenti("s", "new"));
    EXPECT_FALSE(limiti.esaurito("s", "b0"));  // forgotten: a full bucket again
    EXPECT_TRUE(limiti.esaurito("s", "b" + std::to_string(LimitiRichieste::kIndirizziMax - 1)));
    EXPECT_TRUE(limiti.esaurito("s", "new"));
}

TEST(LimitiRichieste, RulesReadFromTheCommandLine) {
    struct Caso {
        const char* testo;
        bool valida;
        double quante, secondi;
    };
    const Caso casi[] = {{"login=20/600", true, 20, 600}, {"getdatauser=1/1", true, 1, 1},
                         {"login=0/600", false, 0, 0},    {"login=20/0", false, 0, 0},
                         {"login=20", false, 0, 0},       {"=20/600", false, 0, 0},
                         {"login=-1/6", false, 0, 0},     {"login=2x/6", false, 0, 0}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        auto r = LimitiRichieste::leggiRegola(c.testo);
        ASSERT_EQ(r.has_value(), c.valida);
        if (r) {
            EXPECT_EQ(r->second.quante, c.quante);
            EXPECT_EQ(r->second.secondi, c.secondi);
        }
    }
}

// The endpoints that check a secret answer beyond their limit as they answer a wrong
// secret, counted and not logged; another address is not affected.
TEST(LimitiRichieste, EndpointsThatCheckASecretRefuseBeyondTheLimitPerAddress) {
    ServizioDiProva s(
        {.argomenti = {"--rate-limit", "login=3/3600", "--rate-limit", "getdatauser=2/3600",
                       "--rate-limit", "elimina_account=1/3600", "--rate-limit",
                       "closesfida=2/3600", "--rate-limit", "checkuserfb=1/3600"}});
    const std::string id = s.registra("vera@rovenza.it", "Vera");
    auto login = [&](const std::string& origine, const std::string& mail) {
        return s.chiamaDa(origine, "servizio_login_sfide.aspx", parametriLogin(mail, "Vera"));
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(login("127.0.0.1", "x" + std::to_string(i) + "@a.it").successo());
    EXPECT_FALSE(login("127.0.0.1", "vera@rovenza.it").successo());  // right, but beyond
    EXPECT_TRUE(login("127.0.0.2", "vera@rovenza.it").successo());

    auto dati = [&](const std::string& origine) {
        return s.chiamaDa(origine, "servizio_getdatauser_v3.aspx", {{"id", id}, {"nick", "Vera"}});
    };
    EXPECT_TRUE(dati("127.0.0.1").successo());
    EXPECT_TRUE(dati("127.0.0.1").successo());
    EXPECT_FALSE(dati("127.0.0.1").successo());
    EXPECT_EQ(dati("127.0.0.1").valore(1), "False");
    EXPECT_TRUE(dati("127.0.0.3").successo());

    const std::string elimina = "mail=vera%40rovenza.it&nick=Vera&conferma=0";
    EXPECT_EQ(s.postDa("127.0.0.1", "rovenza/elimina_account.aspx", elimina).stato, 200);
    EXPECT_EQ(s.postDa("127.0.0.1", "rovenza/elimina_account.aspx", elimina).stato, 429);

    // Only unknown handles spend closesfida (on the service clock, which --rate-limit keeps).
    auto chiudi = [&](const std::string& origine) {
        return s.chiamaDa(origine, "servizio_closesfida.aspx",
                          {{"idsfida", "123456789"}, {"score2", "10"}});
    };
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(chiudi("127.0.0.1").successo());
    EXPECT_FALSE(chiudi("127.0.0.2").successo());
    auto amici = [&](const std::string& origine) {
        return parseRisposta(
            s.postDa(origine, "rovenza/servizio_checkuserfb.aspx", "id1=3000&name1=Al&n=1").corpo);
    };
    EXPECT_TRUE(amici("127.0.0.1")->successo());
    EXPECT_FALSE(amici("127.0.0.1")->successo());
    EXPECT_TRUE(amici("127.0.0.2")->successo());

    s.ferma();
    const std::string log = s.log();
    EXPECT_EQ(righeCon(log, "GET login_sfide "), 4);  // 3 from the first address, 1 from another
    EXPECT_EQ(righeCon(log, "GET getdatauser_v3 "), 3);
    EXPECT_EQ(righeCon(log, "GET closesfida "), 3);
    EXPECT_EQ(righeCon(log, "POST checkuserfb "), 2);
    const std::pair<const char*, std::uint64_t> conti[] = {
        {"rate limit login", 1},           {"rate limit getdatauser", 2},
        {"rate limit elimina_account", 1}, {"rate limit closesfida", 1},
        {"closesfida unknown handle", 3},  {"rate limit checkuserfb", 1}};
    for (const auto& [nome, n] : conti) EXPECT_EQ(contato(log, nome), n) << nome << "\n" << log;
    EXPECT_EQ(log.find("handler error"), std::string::npos) << log;
}

}  // namespace
}  // namespace tizzo::prova
