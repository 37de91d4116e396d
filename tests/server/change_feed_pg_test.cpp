#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "domain/classifiche.h"
#include "feed/change_log.h"
#include "feed/lettore_cambi.h"
#include "servizio_di_prova.h"
#include "storage/connessione_db.h"

namespace tizzo::server {
namespace {

Cambio migliore(std::int64_t account, std::int64_t punti) {
    Cambio c;
    c.account = account;
    c.punteggio = punti;
    c.quando = 100;
    c.sequenza = account;
    return c;
}

// On PostgreSQL a transaction that began writing first and commits after a later one is read
// when it ends: the reader takes nothing at or above the oldest running transaction, so it
// skips neither the late row nor the one that committed before it.
TEST(ChangeFeedPg, ATransactionCommittingLateIsNotSkipped) {
    if (!prova::ServizioDiProva::suPostgres()) GTEST_SKIP() << "PostgreSQL only";
    prova::ServizioDiProva s;  // its own database, migrated by the service
    Classifiche c;
    LettoreCambi lettore(apriStorage(s.db()), {.carica = [&](Storage& db) { c.carica(db); },
                                               .applica = [&](const auto& k) { c.applica(k); }});
    lettore.caricaOra();
    auto lenta = apriStorage(s.db());
    auto svelta = apriStorage(s.db());
    std::promise<void> scritto, vai;
    auto attesa = vai.get_future().share();
    auto tardi = std::async(std::launch::async, [&] {
        lenta->scrivi([&](Transazione& tx) {
            scriviCambio(tx, migliore(1, 500));
            scritto.set_value();
            attesa.wait();
        });
    });
    scritto.get_future().wait();
    svelta->scrivi([&](Transazione& tx) { scriviCambio(tx, migliore(2, 300)); });
    ASSERT_TRUE(lettore.giro());
    EXPECT_EQ(c.leggi(0, 10, std::nullopt).totale, 0u) << "both wait below the open transaction";
    vai.set_value();
    tardi.get();
    // The horizon is the cluster's: a transaction of another test, on another database of
    // the same cluster, holds it back until it ends too.
    auto v = c.leggi(0, 10, std::nullopt);
    for (int i = 0; i < 400 && v.primi.size() < 2; ++i) {
        ASSERT_TRUE(lettore.giro());
        v = c.leggi(0, 10, std::nullopt);
        if (v.primi.size() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(v.primi.size(), 2u);
    EXPECT_EQ(v.primi[0].account, 1);
    EXPECT_EQ(v.primi[1].account, 2);
}

}  // namespace
}  // namespace tizzo::server
