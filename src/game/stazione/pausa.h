#pragma once

#include <functional>
#include <memory>

#include "game/stazione/banco.h"
#include "platform/event_loop.h"

namespace tizzo {

// The pause pop-up with the help over it: opened by the pause button or the back key,
// it stops the game's clockwork while it is shown.
class PopPausa {
public:
    struct Azioni {
        // What the pause stops and starts again (the clock, the idle timer, the cooking).
        std::function<void()> ferma, riprendi;
        // Leaves the game for home, unjudged.
        std::function<void()> abbandona;
    };

    PopPausa(Banco& banco, Azioni azioni);

    void creaPopPausa();
    // The per-frame watcher of the back key.
    void installaEnterPausa();
    void enter_pausa();
    void apriPopPausa();
    void chiudiPopPausa();
    void goInPausa();
    void goOutPausa();
    void noPausa();
    void chiudiPopPausaHelp();
    bool aperto() const { return aperto_; }

private:
    void creaTasto(const std::shared_ptr<Image>& tasto, std::function<void()> azione);
    void tornaAllaHome();

    Banco& banco_;
    Azioni azioni_;
    std::shared_ptr<Group> popUp_;
    TweenPtr comparsa_;
    TimerHandle noPausa_;
    // Open from apriPopPausa to chiudiPopPausa; inpausa is ours until noPausa.
    bool aperto_ = false;
    bool pausaNostra_ = false;
    bool aiutoAperto_ = false;
};

}  // namespace tizzo
