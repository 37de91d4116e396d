#pragma once

#include <memory>

#include "challenge/scorrimento_sfida.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The list of the challenge page: rows 70 apart in a clipped window, dragged by touches on
// the list box and gliding after release. Each row keeps its listeners in the list's row
// scope, dropped with the rows.
class ListaSfide {
public:
    static constexpr double kPasso = 70;

    ListaSfide(App& app, Group& parent, std::shared_ptr<DisplayObject> box);

    // Removes every row and stops the scroll.
    void removeRecord();
    // Starts a list: the rows added next stand from the top of a window of `altezza`
    // centred `offset` below the screen middle.
    void inizia(double offset, double altezza);
    // The y of the next row's centre, in list coordinates.
    double prossimaY() const;
    void aggiungi(const ObjectPtr& riga);
    // Clips the list and attaches the drag and the per-frame step.
    void attiva();
    // Detaches the drag and the per-frame step.
    void ferma();

    Scope& scopeRighe() { return scopeRighe_; }
    std::size_t righe() const { return righe_->numChildren(); }
    const ScorrimentoSfida& scorrimento() const { return scorrimento_; }
    // The per-frame step; the page's frame listener calls it.
    void onEnterScroll();

private:
    void posiziona();

    App& app_;
    std::shared_ptr<DisplayObject> box_;
    std::shared_ptr<Group> finestra_;
    std::shared_ptr<Group> righe_;
    ScorrimentoSfida scorrimento_;
    Scope scopeRighe_;
    Scope ascolto_;
    double cima_ = 0, altezza_ = 0;
};

}  // namespace tizzo
