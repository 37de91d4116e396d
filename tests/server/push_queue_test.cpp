#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/push.h"
#include "feed/coda_push.h"
#include "feed/lettore_cambi.h"
#include "storage/migrazioni.h"
#include "storage/sqlite_storage.h"
#include "support/temp_dir.h"

namespace tizzo::server {
namespace {

Cambio push(const std::string& token, std::int64_t n) {
    Cambio c;
    c.tipo = Cambio::Tipo::Push;
    c.token = token;
    c.n = n;
    c.extra = "1";
    c.testo = "push " + std::to_string(n);
    return c;
}
Cambio dispositivo(const std::string& token, std::int64_t n) {
    Cambio c;
    c.tipo = Cambio::Tipo::Dispositivo;
    c.token = token;
    c.n = n;
    return c;
}
std::vector<std::int64_t> numeri(const std::optional<std::vector<CodePush::Voce>>& voci) {
    std::vector<std::int64_t> out;
    if (voci)
        for (const auto& v : *voci) out.push_back(v.n);
    return out;
}

// A push that commits late on another instance (number 11, read after 12) is never passed:
// memory answers up to the last number it has all of, and an acknowledgement beyond what it
// knows goes to the database.
TEST(PushQueue, AnAcknowledgementNeverPassesAPushNotYetRead) {
    CodePush code;
    code.installa("tok", code.primaDellaLettura(), 10, {}, true);
    ASSERT_TRUE(code.leggi("tok", 10));
    code.applica({push("tok", 12)});
    EXPECT_EQ(numeri(code.leggi("tok", 10)), std::vector<std::int64_t>{});
    EXPECT_FALSE(code.leggi("tok", 12)) << "the device saw 12 elsewhere: the database answers";
    code.applica({push("tok", 11), push("tok", 12), push("tok", 11)});
    EXPECT_EQ(numeri(code.leggi("tok", 10)), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(numeri(code.leggi("tok", 12)), std::vector<std::int64_t>{});
    const auto conferme = code.prendiConferme();
    ASSERT_EQ(conferme.size(), 1u);
    EXPECT_EQ(conferme[0], (std::pair<std::string, std::int64_t>{"tok", 12}));
    // An old row again after the acknowledgement brings nothing back.
    code.applica({push("tok", 11)});
    EXPECT_EQ(numeri(code.leggi("tok", 12)), std::vector<std::int64_t>{});
}

// When memory cannot answer: no queue yet, an unknown token, a local commit or an operator's
// change the reader has not applied, a token let go, a queue past its bound.
TEST(PushQueue, MemoryStepsAsideWhenItMayNotKnowEverything) {
    std::uint64_t segnale = 1;
    CodePush code([&] { return segnale; });
    code.fineGiro(code.inizioGiro());
    EXPECT_FALSE(code.leggi("tok", 0)) << "never read from the database";
    code.installa("ignoto", code.primaDellaLettura(), std::nullopt, {}, true);
    EXPECT_FALSE(code.leggi("ignoto", 0));
    code.installa("tok", code.primaDellaLettura(), 5, {{4, "1", "a"}, {5, "2", "b"}}, true);
    EXPECT_EQ(numeri(code.leggi("tok", 3)), (std::vector<std::int64_t>{4, 5}));

    code.commitLocale();
    EXPECT_FALSE(code.leggi("tok", 3));
    const auto giro = code.inizioGiro();
    code.fineGiro(giro);
    ASSERT_TRUE(code.leggi("tok", 3));
    ++segnale;
    EXPECT_FALSE(code.leggi("tok", 3));
    code.fineGiro(code.inizioGiro());
    ASSERT_TRUE(code.leggi("tok", 3));

    // A read that began before a token changed hands does not install.
    const auto epoca = code.primaDellaLettura();
    code.applica({dispositivo("altro", 100)});
    code.installa("nuovo", epoca, 1, {}, true);
    EXPECT_FALSE(code.leggi("nuovo", 0));
    // The owner changed: pushes up to the counter are gone, the numbers go on.
    code.applica({dispositivo("tok", 5), push("tok", 6)});
    EXPECT_EQ(numeri(code.leggi("tok", 3)), std::vector<std::int64_t>{6});
    code.applica({dispositivo("tok", -1)});
    EXPECT_FALSE(code.leggi("tok", 6));

    code.installa("pieno", code.primaDellaLettura(), 0, {}, true);
    std::vector<Cambio> tanti;
    for (std::int64_t n = 1; n <= static_cast<std::int64_t>(CodePush::kCodaMassima) + 1; ++n)
        tanti.push_back(push("pieno", n));
    code.applica(tanti);
    EXPECT_FALSE(code.leggi("pieno", 0)) << "past its bound the device reads the database";
    code.installa("pagina", code.primaDellaLettura(), 60, {{11, "1", "x"}}, false);
    EXPECT_FALSE(code.leggi("pagina", 10)) << "more than a page waits in the database";
}

// End to end on one database: pushes numbered per device, read through the feed's reader into
// memory, acknowledged from memory and then deleted from the database by the reader.
TEST(PushQueue, NumbersPerDeviceReachMemoryAndAcknowledgementsReachTheDatabase) {
    tizzo::testing::TempDir dir;
    const auto file = dir.path() / "p.db";
    SqliteStorage db(file);
    applicaMigrazioni(db);
    CodePush code;
    LettoreCambi lettore(std::make_unique<SqliteStorage>(file), {.push = &code});
    lettore.caricaOra();
    db.scrivi([](Transazione& tx) {
        tx.esegui("INSERT INTO account_ids (id) VALUES (7)");
        tx.esegui(
            "INSERT INTO accounts (id, mail, mail_key, nick, nick_key, created_at) VALUES (7, "
            "'a@b.it', 'a@b.it', 'Anna', 'anna', 0)");
        collegaToken(tx, "tok", 7, 3, 1'000);
        collegaToken(tx, "tok2", 7, 3, 1'000);
    });
    LettoPush letto;
    const auto epoca = code.primaDellaLettura();
    db.scrivi([&](Transazione& tx) { letto = leggiPush(tx, "tok", 0); });
    ASSERT_EQ(letto.contatore, 1'000'000'000);
    code.installa("tok", epoca, letto.contatore, {}, letto.tutte);
    db.scrivi([](Transazione& tx) {
        EXPECT_EQ(pushTo(tx, 7, "1", "uno"), 2);
        EXPECT_EQ(pushTo(tx, 7, "2", "due"), 2);
    });
    EXPECT_EQ(numeri(code.leggi("tok", 0)), std::vector<std::int64_t>{});  // not read yet
    ASSERT_TRUE(lettore.giro());
    const auto voci = code.leggi("tok", 0);
    EXPECT_EQ(numeri(voci), (std::vector<std::int64_t>{1'000'000'001, 1'000'000'002}));
    ASSERT_TRUE(voci);
    EXPECT_EQ((*voci)[1].testo, "due");
    ASSERT_TRUE(code.leggi("tok", 1'000'000'002));
    lettore.scriviConferme();
    std::int64_t restano = 0;
    db.leggi([&](Transazione& tx) {
        restano = tx.una("SELECT COUNT(*) FROM push_feed WHERE token = 'tok'")->intero(0);
    });
    EXPECT_EQ(restano, 0);
    db.leggi([&](Transazione& tx) {
        restano = tx.una("SELECT COUNT(*) FROM push_feed WHERE token = 'tok2'")->intero(0);
    });
    EXPECT_EQ(restano, 2);
}

}  // namespace
}  // namespace tizzo::server
