#pragma once

#include <functional>
#include <memory>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;
class CampiTesto;

// The login panel: e-mail and nickname, the login and registration buttons, the Facebook
// button and the two account links.
class PannelloLogin {
public:
    struct Azioni {
        std::function<void()> login, registrati, loginfb;
    };
    static constexpr double kParcheggio = -1000;
    static constexpr double kAperto = 0;

    PannelloLogin(App& app, CampiTesto& campi);
    void crea(Group& gruppo, Scope& scope, const Azioni& azioni);

    std::shared_ptr<Group> gruppo;

private:
    App& app_;
    CampiTesto& campi_;
};

}  // namespace tizzo
