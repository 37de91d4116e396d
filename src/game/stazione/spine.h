#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "game/stazione/banco.h"
#include "platform/event_loop.h"
#include "platform/handle.h"

namespace tizzo {

// A glass under a tap: a pour animation of 180 frames.
struct Bicchiere {
    std::shared_ptr<FrameAnim> anim;
    int bibita = 0;  // 27–29
    bool fermato = false;

    int frame() const { return anim ? anim->frame() : 0; }
};

// The three taps and their glasses: a touch starts a pour, a second one stops it.
class Spine {
public:
    // `rimettiDavanti` brings back to the front what a new glass must pass behind.
    Spine(Banco& banco, std::function<void()> rimettiDavanti);

    void crea();
    void abilita();
    void disabilita();
    void startBibita(int tap);
    void creaBibita(int tap);
    void iniziaAAVersare(int tap);
    // Ignored until the glass has left frame 1, so a second touch while it slides in does
    // not stop it.
    void stopBibita(int tap);
    void onEnterCola();

    // A new order: no glass, no pour.
    void nuovoOrdine();
    // Serving: the glasses are judged as they stand now; they stop pouring as they leave.
    void sgombera();
    // The bin: the glasses pour no more and go once they are out of sight.
    void svuota();

    const std::shared_ptr<Image>& spina(int tap) const { return spine_[tap - 1]; }
    // One entry per tap (index 0 is tap 1).
    const std::array<std::optional<Bicchiere>, 3>& versamenti() const { return versamenti_; }
    const std::array<bool, 3>& versando() const { return versando_; }

private:
    void installaSpina(int tap);

    Banco& banco_;
    std::function<void()> rimettiDavanti_;
    std::array<std::shared_ptr<Image>, 3> spine_;
    std::array<Handle, 3> spinaTocco_;
    // Each glass starts pouring 500 ms after its touch.
    std::array<TimerHandle, 3> avvioVersa_;
    // The pouring sounds still to come; the bin drops them.
    Scope suonoVersa_;
    Handle cola_;
    std::array<std::optional<Bicchiere>, 3> versamenti_;
    std::array<bool, 3> versando_{};
};

}  // namespace tizzo
