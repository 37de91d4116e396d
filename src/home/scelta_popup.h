#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// A choice pop-up of the home page: a dark veil, a title and two options side by side. A
// release on the veil outside the box of the options closes it.
class SceltaPopup {
public:
    struct Voce {
        std::string nome, immagine;
        std::function<void()> azione;
    };

    // `prefisso` names the objects: prefisso + "Sfondo", prefisso + "Tasto1", "Tasto2".
    SceltaPopup(App& app, const std::string& prefisso, const std::string& titolo);
    void crea(Group& gruppo, const Voce& uno, const Voce& due, Scope& scope,
              const std::function<void()>& chiudi);
    void mostra();
    void nascondi();
    bool aperto() const { return gruppo_ && gruppo_->visible; }

    // The box of the options, in content coordinates: a release inside it keeps it open.
    static bool nelRiquadro(double middleX, double x, double y);

private:
    App& app_;
    std::string prefisso_, titolo_;
    std::shared_ptr<Group> gruppo_;
};

}  // namespace tizzo
