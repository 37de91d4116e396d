#include <gtest/gtest.h>
#include <sqlite3.h>

#include "mondo_sfide.h"

namespace tizzo::prova {
namespace {

// Runs one statement on the service's database from outside, as an operator's tool would.
void sulDb(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    sqlite3_busy_timeout(h, 5000);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// A storage failure is the service's, never the player's: the phone gets a 503 (its common
// connection warning), not a refusal code, and the service logs it without data.
TEST(ErroriStorage, AFullDiskOrAnyStorageErrorIsA503AndALogLine) {
    if (ServizioDiProva::suPostgres())
        GTEST_SKIP() << "SQLite only: the full disk is played by SQLite triggers on the file";
    ServizioDiProva s;
    const Giocatore a = nuovoGiocatore(s, "Aldo", false);
    // The liveness check has just committed a probe, so memory would answer it.
    ASSERT_TRUE(s.chiama("test_online.html", {{"c", "1"}}).successo());
    // Every write of these tables fails as a full disk would.
    for (const char* tabella : {"accounts", "score_submissions", "device_tokens"})
        sulDb(s.db(), std::string("CREATE TRIGGER pieno_") + tabella + " BEFORE INSERT ON " +
                          tabella + " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    sulDb(s.db(),
          "CREATE TRIGGER pieno_meta BEFORE UPDATE ON meta WHEN NEW.key = 'storage_probe' "
          "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    sulDb(s.db(),
          "CREATE TRIGGER pieno_meta_nuovo BEFORE INSERT ON meta WHEN NEW.key = "
          "'storage_probe' BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    // And a table a read needs is gone.
    sulDb(s.db(), "ALTER TABLE coupons RENAME TO coupons_via");

    struct Caso {
        std::string endpoint, nome;
        ServizioDiProva::Coppie parametri;
    };
    const std::vector<Caso> casi{
        {"servizio_registrati_sfide.aspx",
         "registrati_sfide",
         {{"mail", "nuovo@esempio.it"},
          {"nick", "Nuovo"},
          {"privacy1", "1"},
          {"privacy2", "0"},
          {"tipo", "1"},
          {"deviceToken", ""},
          {"deviceType", "0"},
          {"udid", ""}}},
        {"servizio_setpunteggio_v3.aspx",
         "setpunteggio_v3",
         {{"id", a.id}, {"punteggio", "300"}, {"key", s.firma(300)}, {"concorso", "0"}}},
        {"servizio_login_sfide.aspx",
         "login_sfide",
         {{"mail", a.mail},
          {"nick", a.nick},
          {"fase", "1"},
          {"privacy", "0"},
          {"consenso_newsletter", "0"},
          {"deviceToken", "tok-nuovo"},
          {"deviceType", "3"},
          {"udid", ""}}},
        {"servizio_getCouponList.aspx", "getCouponList", {{"iduser", a.id}}},
        // The app's connectivity check after a failed call: it must fail too, or the app
        // would show no warning.
        {"test_online.html", "test_online", {{"c", "1"}}},
    };
    for (const auto& k : casi) {
        const auto r = s.get(ServizioDiProva::indirizzo(k.endpoint, k.parametri));
        EXPECT_EQ(r.stato, 503) << k.endpoint << ": " << r.corpo;
        EXPECT_FALSE(parseRisposta(r.corpo)) << k.endpoint;
        EXPECT_NE(s.log().find("storage error in " + k.nome), std::string::npos) << k.endpoint;
    }
    // What does not touch the broken tables still works.
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", a.id}}).successo());
    EXPECT_EQ(s.log().find("disk is full"), std::string::npos);
}

}  // namespace
}  // namespace tizzo::prova
