#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "leaderboard/scorrimento_classifica.h"
#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The scrolling list of a leaderboard: rows placed by rank in a window of fixed height that
// moves with the drag's push.
class ListaClassifica {
public:
    // The window's top edge on the screen, its centre x and width.
    ListaClassifica(App& app, Group& parent, double cima, double cx, double larghezza);

    // Adds a row whose centre stands at `y` in list coordinates (the first rank at 200).
    void aggiungi(const ObjectPtr& riga, double y);
    // Frame step and touch; the page wires them to its listeners.
    void step();
    void touch(const TouchEvent& e);
    // A turn of the mouse wheel; false when the list does not take it (paused, or short).
    bool rotella(const WheelEvent& e);

    std::size_t righe() const { return righe_->numChildren(); }
    const ScorrimentoClassifica& scorrimento() const { return scorrimento_; }

private:
    void posiziona();

    App& app_;
    std::shared_ptr<Group> finestra_;  // clipped, fixed on the screen
    std::shared_ptr<Group> righe_;     // moves with the scroll
    double base_;
    // Top and bottom of the rows so far, in list coordinates.
    std::optional<std::pair<double, double>> estensione_;
    ScorrimentoClassifica scorrimento_;
};

}  // namespace tizzo
