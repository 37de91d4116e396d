#pragma once

#include <memory>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;
class CampiTesto;

// The loading overlay shown while an account call is under way: it pauses the page and
// keeps the text fields out of its way.
class Caricamento {
public:
    Caricamento(App& app, CampiTesto& campi);
    void crea(Group& gruppo, Scope& scope);
    void openBlackLoading();
    void closeBlackLoading();
    bool aperto() const { return blackLoading_ && blackLoading_->visible; }

private:
    App& app_;
    CampiTesto& campi_;
    std::shared_ptr<Group> blackLoading_;
};

}  // namespace tizzo
