// Whole games played through the driver's commands, as a player's touches.
#include <gtest/gtest.h>

#include <sstream>

#include "driver/driver.h"
#include "support/app_fixture.h"

namespace tizzo {
namespace {

using testing::TempDir;

std::string play(std::uint64_t seed, const std::string& script) {
    TempDir docs, temp;
    DriverOptions o;
    o.platform.assets = TIZZO_ASSET_DIR;
    o.platform.documents = docs.path();
    o.platform.temporary = temp.path();
    o.platform.seed = seed;
    std::ostringstream out;
    Driver d(o, out);
    std::istringstream in(script);
    d.runScript(in);
    return out.str();
}

// Seed 124 draws a rare hamburger (meat 2), a lager and a salad for the first order of level 1
// (the game's own seed is the first draw of the app's stream).
TEST(Scenario, ARareCutTakenOffInItsWindowAndServedAlone) {
    const std::string out = play(124, R"(
set loggato true
set user_id u1
set user_livello 1
goto gioco
wait 4400
game ordine
tap fiamma
wait 1500
tap scelta1_2
wait 2500
game frameCottura
tap carneOggetto
game cotturaGiusta
wait 1200
tap tasto4
wait 100
state punteggio
game serviti
game giudizio
wait 600
find feedback_ogg
dump
)");
    EXPECT_NE(out.find("ordine=2b1b1b27b0b12b0c0c0c0b1b0\n"), std::string::npos) << out;
    // Frame 121 lies inside the rare window (76-224).
    EXPECT_NE(out.find("frameCottura=121\ncotturaGiusta=true\n"), std::string::npos) << out;
    // Meat and doneness right, drink and side missing: 2/4 = 0.5, below 0.7, so no points,
    // no customer, and the "not good" picture (frame 3) slid to the middle of the screen.
    EXPECT_NE(out.find("punteggio=0\nserviti=0\ngiudizio=2/4\n"), std::string::npos) << out;
    EXPECT_NE(out.find("feedback_ogg x=658 y=320 alpha=1 visible=true\n"), std::string::npos);
    EXPECT_NE(out.find("anim feedback_ogg x=658 y=320 xScale=1 yScale=1 alpha=1 visible=true "
                       "frame=3"),
              std::string::npos);
}

}  // namespace
}  // namespace tizzo
