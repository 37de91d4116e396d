#include <gtest/gtest.h>

#include <string>

#include "core/contatori.h"
#include "core/limiti_richieste.h"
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

TEST(LimitiRichieste, ManyAddressesAreForgottenFilledBucketsFirst) {
    double ora = 0;
    Contatori contatori;
    LimitiRichieste limiti({{"r", {1, 1000}}}, contatori, [&] { return ora; });
    ASSERT_TRUE(limiti.consenti("r", "spent"));
    for (std::size_t i = 0; i < LimitiRichieste::kIndirizziMax + 10; ++i) {
        ora += 1e-6;
        limiti.esaurito("r", "a" + std::to_string(i));  // full buckets: forgotten first
    }
    EXPECT_TRUE(limiti.esaurito("r", "spent"));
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

int righeCon(const std::string& log, const std::string& testo) {
    int n = 0;
    for (auto p = log.find(testo); p != std::string::npos; p = log.find(testo, p + 1)) ++n;
    return n;
}

// The endpoints that check a secret answer beyond their limit as they answer a wrong
// secret, counted and not logged; another address is not affected.
TEST(LimitiRichieste, EndpointsThatCheckASecretRefuseBeyondTheLimitPerAddress) {
    ServizioDiProva s(
        {.argomenti = {"--rate-limit", "login=3/3600", "--rate-limit", "getdatauser=2/3600",
                       "--rate-limit", "elimina_account=1/3600"}});
    const std::string id = s.registra("vera@rovenza.it", "Vera");
    auto login = [&](const std::string& origine, const std::string& mail) {
        return s.chiamaDa(origine, "servizio_login_sfide.aspx",
                          {{"mail", mail},
                           {"nick", "Vera"},
                           {"fase", "1"},
                           {"privacy", "0"},
                           {"consenso_newsletter", "0"},
                           {"deviceToken", ""},
                           {"deviceType", "0"},
                           {"udid", ""}});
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

    s.ferma();
    const std::string log = s.log();
    EXPECT_EQ(righeCon(log, "GET login_sfide "), 4);  // 3 from the first address, 1 from another
    EXPECT_EQ(righeCon(log, "GET getdatauser_v3 "), 3);
    EXPECT_NE(log.find("counted: rate limit elimina_account 1, rate limit getdatauser 2, rate "
                       "limit login 1"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace tizzo::prova
