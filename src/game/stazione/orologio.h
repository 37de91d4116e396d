#pragma once

#include <functional>
#include <memory>

#include "game/stazione/banco.h"
#include "platform/event_loop.h"

namespace tizzo {

// The clock on the panel (time left, or elapsed in grill mix), the final flashes and the
// idle reminders. The clock's value is `orologio` and the idle count `secondiInattivo`
// of the shared game state.
class Orologio {
public:
    // `fine` ends the game when the clock runs out.
    Orologio(Banco& banco, std::function<void()> fine);

    // The first step of the idle reminders, one second from now.
    void avviaInattivita();
    // Draws `secondi` and schedules the next tick, or ends the game.
    void aggiornaTempoText(int secondi);
    void calaTempo();
    void lampeggioFinale();
    void controllaAzione();

    // The pause stops the tick and the idle timer where they are.
    void sospendi();
    void riprendi();
    // No more ticks: the game is over.
    void ferma() { tick_.cancel(); }
    // No more ticks nor reminders: the game was left.
    void spegni();
    void smonta();

    const std::shared_ptr<Group>& testo() const { return testo_; }

private:
    Banco& banco_;
    std::function<void()> fine_;
    TimerHandle tick_;
    TimerHandle idle_;
    std::shared_ptr<Group> testo_;
};

}  // namespace tizzo
