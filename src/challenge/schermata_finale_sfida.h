#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/scene.h"

namespace tizzo {

class App;

// What the challenge result page shows: the title, the two score panels with the result
// picture between them, the nicknames, the own-score group of a challenge just sent, and
// the loading text until one of them is set. A challenge just sent shows the own score and,
// under it, whose turn it is now.
class SchermataFinaleSfida {
public:
    SchermataFinaleSfida(App& app, Group& parent);

    // kind 1 = the player won, 2 = lost, 3 = challenge sent (only score1 is used);
    // side 1 or 2 = the player's side.
    void setSchermata(int kind, const std::string& score1, const std::string& score2 = "",
                      const std::string& nick1 = "", const std::string& nick2 = "", int side = 1);

private:
    App& app_;
    std::shared_ptr<Group> gruppo_;
    std::shared_ptr<FrameAnim> titolo_, risultato_;
    std::array<std::shared_ptr<FrameAnim>, 2> pannelli_;
    std::array<std::shared_ptr<Text>, 2> punteggi_, nick_;
    std::shared_ptr<Group> proprio_;
    std::shared_ptr<Text> punteggioProprio_, attesa_, loading_;
    std::shared_ptr<DisplayObject> versus_;
};

}  // namespace tizzo
