#pragma once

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

}  // namespace tizzo
