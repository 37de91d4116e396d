#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/scene.h"

namespace tizzo {

// The state of one game; built by creaPage, gone with destroyAll.
struct StatoPartita {
    // Customers served: an order counts from a judgement of 0.7; in grill mix the one order
    // counts when it is served.
    int serviti = 0;
    int clientiObiettivo = 0;
    // Whole seconds: left, or elapsed in grill mix.
    int orologio = 0;
    // Challenge record in use (from 1) and the number of records.
    int indiceSfida = 1;
    int nRecordSfida = 1000;
    bool primoOrdine = true;
    // While an order changes the grill, plates, taps and bottom buttons ignore touches.
    bool bloccoCambio = true;
    // A choice menu is open; its items accept a pick.
    bool tendinaAperta = false;
    bool tendinaCliccabile = false;
    // The plate whose side carousel was opened last.
    int piattoScelto = 1;
    int secondiInattivo = 0;
    // Ended, or left through the pause pop-up: nothing more is judged.
    bool finita = false;
};

// What the player has prepared for the current order, as the station holds it: values and
// the pictures that show them.
struct Preparazione {
    int contornoPiatto1 = 0;
    int contornoPiatto2 = 0;
    std::shared_ptr<Group> gruppoContorno1;
    std::shared_ptr<Group> gruppoContorno2;
    // Slot k holds k when topping k was confirmed.
    std::array<int, 4> aggiunteScelte{};
};

// Clears what a new order, or emptying the station, throws away; the cooking flags and the
// grill-mix degree flags have their own moments.
void resetVariabiliOggettiDaServire(Preparazione& o);

}  // namespace tizzo
