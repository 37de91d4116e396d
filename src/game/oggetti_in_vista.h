#pragma once

#include <array>
#include <memory>
#include <optional>

#include "game/stazione/spine.h"
#include "platform/scene.h"

namespace tizzo {

// What the player has prepared for the order, read where the parts of the station keep
// it: a read-only view for tests and the driver, by the fields' own names.
struct OggettiInVista {
    const int& carneScelta;
    // The piece on the grill, or the bun plate of meats 5 and 7.
    const std::shared_ptr<DisplayObject>& carneOggetto;
    const bool& carnePosata;
    const bool& cotturaFinita;
    const bool& inCottura;
    const bool& cotturaGiusta;
    const std::array<bool, 4>& cottureMixOk;
    const int& tagliErrati;
    const int& contornoPiatto1;
    const int& contornoPiatto2;
    const std::shared_ptr<Group>& gruppoContorno1;
    const std::shared_ptr<Group>& gruppoContorno2;
    const std::array<int, 4>& aggiunteScelte;
    const std::array<std::optional<Bicchiere>, 3>& versamenti;
    const std::array<bool, 3>& versando;
};

}  // namespace tizzo
