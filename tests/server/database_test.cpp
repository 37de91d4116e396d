#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

struct Esito {
    int codice = -1;
    std::string uscita;  // standard output and error
};

// Runs a command line (paths of the test folder need no quoting) and waits for it.
Esito esegui(const std::string& comando) {
    Esito e;
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (!p) return e;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) e.uscita += buf;
    const int st = pclose(p);
    e.codice = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return e;
}

// Two servers on one SQLite file would each keep a board index of their own. The second
// refuses to start with a line that says why; the operator's command still works beside the
// running server, and once the first stops another may start.
TEST(Database, ASecondServerOnTheSameFileRefusesToStart) {
    ServizioDiProva s;
    const std::string id = s.registra("uno@rovenza.it", "Uno");
    // `timeout` only guards against a second server that serves instead of refusing.
    const auto secondo = esegui("timeout 20 " + ServizioDiProva::binario().string() + " --db " +
                                s.db().string() + " --listen 127.0.0.1:0");
    EXPECT_EQ(secondo.codice, 1) << secondo.uscita;
    EXPECT_NE(secondo.uscita.find("another server is running on"), std::string::npos)
        << secondo.uscita;
    // The same file under another name is the same database.
    std::filesystem::create_symlink(s.db(), s.cartella() / "alias.db");
    const auto perLink = esegui("timeout 20 " + ServizioDiProva::binario().string() + " --db " +
                                (s.cartella() / "alias.db").string() + " --listen 127.0.0.1:0");
    EXPECT_EQ(perLink.codice, 1) << perLink.uscita;

    std::string giocatori;
    EXPECT_EQ(s.admin({"players"}, &giocatori), 0);
    EXPECT_NE(giocatori.find("Uno"), std::string::npos) << giocatori;
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", id}}).successo());

    s.ferma();
    s.avvia();
    EXPECT_TRUE(s.chiama("servizio_getlivello.aspx", {{"id", id}}).successo());
}

}  // namespace
}  // namespace tizzo::prova
