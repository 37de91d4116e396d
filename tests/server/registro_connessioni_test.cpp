#include "http/registro_connessioni.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tizzo::server {
namespace {

struct Finta : ConnessioneChiudibile {
    bool chiusa = false;
    void chiudiPerFareSpazio() override { chiusa = true; }
};

using Esito = RegistroConnessioni::Esito;

// Kept per I/O thread, the limits are still the server's: the total and the count per
// address over every thread, and at the total limit the connection idle longest on any
// thread makes room.
TEST(RegistroConnessioni, LimitsAndTheLongestIdleSpanEveryIoThread) {
    RegistroConnessioni r({.totale = 4, .perIndirizzo = 2}, 3);
    auto a = r.entra(0, "10.0.0.1");
    auto b = r.entra(1, "10.0.0.1");
    EXPECT_EQ(r.entra(2, "10.0.0.1").esito, Esito::TroppePerIndirizzo);
    auto c = r.entra(2, "10.0.0.2");
    auto d = r.entra(1, "10.0.0.3");
    for (const auto* i : {&a, &b, &c, &d}) ASSERT_EQ(i->esito, Esito::Accolta);
    EXPECT_EQ(r.aperte(), 4u);

    // Full with nobody idle: refused, and nothing was taken from its address.
    EXPECT_EQ(r.entra(0, "10.0.0.4").esito, Esito::Piena);
    EXPECT_EQ(r.aperte(), 4u);

    // Idle in this order: c (thread 2), a (thread 0), d (thread 1).
    auto fc = std::make_shared<Finta>(), fa = std::make_shared<Finta>(),
         fd = std::make_shared<Finta>();
    r.inattiva(2, c.id, fc);
    r.inattiva(0, a.id, fa);
    r.inattiva(1, d.id, fd);
    auto e = r.entra(0, "10.0.0.4");
    ASSERT_EQ(e.esito, Esito::Accolta);
    EXPECT_EQ(e.sfrattata.get(), fc.get());
    EXPECT_EQ(r.aperte(), 4u);

    // a woke up: d is now the longest idle; the evicted c's own close changes nothing.
    r.attiva(0, a.id);
    r.esce(2, c.id);
    auto f = r.entra(2, "10.0.0.5");
    ASSERT_EQ(f.esito, Esito::Accolta);
    EXPECT_EQ(f.sfrattata.get(), fd.get());

    // One of the two from 10.0.0.1 gone: its address takes one more, on any thread.
    r.esce(1, b.id);
    EXPECT_EQ(r.aperte(), 3u);
    EXPECT_EQ(r.entra(2, "10.0.0.1").esito, Esito::Accolta);
    EXPECT_EQ(r.entra(1, "10.0.0.1").esito, Esito::TroppePerIndirizzo);
    EXPECT_EQ(r.entra(1, "10.0.0.6").esito, Esito::Piena);
    EXPECT_EQ(r.aperte(), 4u);
}

}  // namespace
}  // namespace tizzo::server
