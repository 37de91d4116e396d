// The client's endpoint catalogue against the reference service's endpoint registry: every
// call the game can make is served, and everything the service serves is called by the game,
// but for the few addresses listed below.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "http/endpoint.h"
#include "service/catalogo_servizi.h"

namespace tizzo {
namespace {

using server::Endpoint;

constexpr std::string_view kBase = "http://127.0.0.1:1/";

// What a call of `voce` sends: the path below the host and the parameter names, from the
// address the client itself builds (every optional parameter given).
struct Chiamata {
    std::string percorso;
    std::vector<std::string> parametri;
};

Chiamata chiamata(const VoceServizio& voce) {
    std::vector<std::string> valori;
    for (std::size_t i = 0; i < valoriMassimi(voce); ++i) valori.push_back("v" + std::to_string(i));
    const auto url = indirizzoRichiesta(kBase, voce, valori);
    if (!url) return {};
    Chiamata c;
    const std::string resto = url->substr(kBase.size() - 1);
    const auto q = resto.find('?');
    c.percorso = resto.substr(0, q);
    if (q == std::string::npos) return c;
    std::size_t i = q + 1;
    while (i <= resto.size()) {
        auto fine = resto.find('&', i);
        if (fine == std::string::npos) fine = resto.size();
        const std::string coppia = resto.substr(i, fine - i);
        c.parametri.push_back(coppia.substr(0, coppia.find('=')));
        i = fine + 1;
    }
    return c;
}

// Served by the service and called by the game outside the catalogue, at addresses it
// builds itself (the picture of a contest, of a coupon, the rules of a contest), with an
// example of each.
struct Eccezione {
    const char* percorso;
    const char* esempio;
    const char* perche;
};
const Eccezione kFuoriCatalogo[] = {
    {"/rovenza/promo/concorso_", "/rovenza/promo/concorso_3.jpg",
     "the contest picture, Servizio::immagineConcorso"},
    {"/rovenza/promo/coupon/", "/rovenza/promo/coupon/birra.jpg",
     "a coupon's picture, its field 8"},
    {"/rovenza/regolamento_", "/rovenza/regolamento_3.aspx",
     "the contest rules page, Servizio::indirizzoRegolamento"},
};

TEST(ContrattoCatalogo, EveryCatalogueEntryIsServedAsTheClientCallsIt) {
    ASSERT_FALSE(catalogoServizi().empty());
    for (const auto& voce : catalogoServizi()) {
        SCOPED_TRACE(std::string(voce.nome));
        const Chiamata c = chiamata(voce);
        ASSERT_FALSE(c.percorso.empty()) << "the client builds no address";
        const Endpoint* e = server::trovaEndpoint(c.percorso);
        ASSERT_NE(e, nullptr) << c.percorso << " is not served";
        EXPECT_EQ(e->percorso, c.percorso) << "served only by a prefix endpoint";
        EXPECT_FALSE(e->prefisso);
        // Pages go to the browser; everything else is read as a catalogue answer.
        EXPECT_EQ(e->xml, voce.trasporto != Trasporto::Browser) << e->nome;
        if (voce.metodo == MetodoServizio::Post) {
            EXPECT_TRUE(e->accettaPost) << e->nome;
        }
    }
}

// Where the service declares a parameter (its length limits), the game sends one of that
// name. The pages' declared fields are those of their own forms, posted by the browser.
TEST(ContrattoCatalogo, TheParametersTheServiceDeclaresAreTheOnesTheClientSends) {
    std::map<std::string, std::set<std::string>> inviati;  // by path: two forms share one
    for (const auto& voce : catalogoServizi()) {
        if (voce.trasporto == Trasporto::Browser) continue;
        const Chiamata c = chiamata(voce);
        inviati[c.percorso].insert(c.parametri.begin(), c.parametri.end());
    }
    int controllati = 0;
    for (const auto& [percorso, nomi] : inviati) {
        const Endpoint* e = server::trovaEndpoint(percorso);
        ASSERT_NE(e, nullptr) << percorso;
        for (const auto& [nome, limite] : e->limiti) {
            EXPECT_TRUE(nomi.contains(nome))
                << e->nome << " limits \"" << nome << "\", which the client never sends";
            ++controllati;
        }
    }
    EXPECT_GT(controllati, 0) << "no endpoint declares a parameter any more";
}

TEST(ContrattoCatalogo, EveryServiceEndpointIsInTheCatalogueButTheListedOnes) {
    std::set<std::string> chiamati;
    for (const auto& voce : catalogoServizi()) chiamati.insert(chiamata(voce).percorso);
    std::set<std::string> eccezioni;
    for (const auto& x : kFuoriCatalogo) eccezioni.insert(x.percorso);

    const auto tutti = server::tuttiEndpoint();
    ASSERT_FALSE(tutti.empty()) << "no endpoint registered: the server objects are not linked";
    std::set<std::string> serviti;
    for (const Endpoint* e : tutti) {
        serviti.insert(e->percorso);
        if (eccezioni.contains(e->percorso)) {
            EXPECT_FALSE(chiamati.contains(e->percorso)) << e->percorso << " is in the catalogue";
            continue;
        }
        EXPECT_TRUE(chiamati.contains(e->percorso))
            << e->nome << " (" << e->percorso << ") is served but not in the client's catalogue";
    }
    // The list holds nothing the service no longer serves, and its examples reach their
    // endpoint.
    for (const auto& x : kFuoriCatalogo) {
        SCOPED_TRACE(x.perche);
        EXPECT_TRUE(serviti.contains(x.percorso)) << x.percorso;
        const Endpoint* e = server::trovaEndpoint(x.esempio);
        ASSERT_NE(e, nullptr) << x.esempio;
        EXPECT_EQ(e->percorso, x.percorso);
    }
}

}  // namespace
}  // namespace tizzo
