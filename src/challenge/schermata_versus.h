#pragma once

#include <array>
#include <functional>
#include <memory>

#include "challenge/ruota_livello.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The versus screen: both nicknames, the level wheel, the three time buttons and the
// play-first button. It keeps the wheel and the time for the whole visit of the page.
class SchermataVersus {
public:
    SchermataVersus(App& app, Group& parent, std::function<void()> giocaPrimo);

    void mostra(bool visibile);
    void clickTempo(int n);
    // Snaps the wheel to the number nearest the centre.
    void redirectNumero();
    void distribuisciNumeri();
    // The number nearest the centre at this moment, also while the wheel glides.
    int livelloScelto();
    int tempoScelto() const { return tempo_; }
    const RuotaLivello& ruota() const { return ruota_; }

private:
    void creaRuota();
    void posizionaNumeri();
    void touchRuota(const TouchEvent& e);

    App& app_;
    Scope scope_;
    std::shared_ptr<Group> gruppo_;
    std::shared_ptr<Text> nick1_, nick2_;
    std::shared_ptr<Group> striscia_;  // moves by the wheel's offset
    std::array<std::shared_ptr<Text>, 10> numeri_;
    std::array<std::shared_ptr<FrameAnim>, 3> tempi_;
    RuotaLivello ruota_;
    double inizioOffset_ = 0;
    int tempo_ = 1;
    // Lets a tween's completion see whether the screen still exists.
    Liveness vivo_;
};

}  // namespace tizzo
