#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// A tick box: frame 1 unticked, frame 2 ticked; a release toggles it (click on "began", no
// pulse), ignored while a pause flag is set.
class Casella {
public:
    Casella(App& app, const std::string& nome, double x, double y);
    void collega(Scope& scope, std::function<void(bool)> cambiata);
    void imposta(bool spuntata);
    bool spuntata() const { return spuntata_; }
    std::shared_ptr<FrameAnim> immagine;

private:
    App& app_;
    bool spuntata_ = false;
    std::function<void(bool)> cambiata_;
};

}  // namespace tizzo
