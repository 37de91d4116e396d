/*
 * Runs text scripts through the driver to check the game command: it prints one named field, or
 * all of them, as name=value lines, and throws DriverError when no game is on screen, the name is
 * unknown or more than one is given.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "driver/driver.h"
#include "game/gioco_campi.h"
#include "support/app_fixture.h"

namespace tizzo {

// Must stay outside the unnamed namespace: inside it, this would declare a separate function with
// internal linkage.
void registerGameCommands(Driver& d);

namespace {

using testing::TempDir;

// driver comes last so that it is destroyed first, while the stream and folders it was given still
// exist.
struct Copione {
    TempDir docs, temp;
    std::ostringstream out;
    std::unique_ptr<Driver> driver;

    Copione() {
        DriverOptions o;
        o.platform.assets = TIZZO_ASSET_DIR;
        o.platform.documents = docs.path();
        o.platform.temporary = temp.path();
        driver = std::make_unique<Driver>(o, out);
        registerGameCommands(*driver);
    }
    // Clears the previous output, while the driver and its clock carry on from one script to the
    // next.
    std::string run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        driver->runScript(in);
        return out.str();
    }
};

TEST(ComandoGame, PrintsTheFieldsOfTheGameOnScreen) {
    Copione c;
    EXPECT_THROW(c.run("game serviti\n"), DriverError) << "no game yet";
    EXPECT_EQ(c.run("goto gioco\nwait 1301\ngame orologio\ngame modo\ngame primoOrdine\n"),
              "orologio=120\nmodo=classico\nprimoOrdine=true\n");
    EXPECT_EQ(c.run("wait 1000\ngame primoOrdine\ngame bloccoCambio\n"),
              "primoOrdine=false\nbloccoCambio=true\n");
    EXPECT_THROW(c.run("game nessuno\n"), DriverError);
    EXPECT_THROW(c.run("game a b\n"), DriverError);
    std::istringstream tutti(c.run("game\n"));
    std::size_t righe = 0;
    for (std::string riga; std::getline(tutti, riga);) {
        EXPECT_NE(riga.find('='), std::string::npos) << riga;
        ++righe;
    }
    EXPECT_EQ(righe, campiGioco().size());
    EXPECT_EQ(c.run("goto home\nwait 1301\npage\n"), "page=home\n");
    EXPECT_THROW(c.run("game serviti\n"), DriverError) << "the game is gone";
}

}  // namespace
}  // namespace tizzo
