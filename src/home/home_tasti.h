#pragma once

#include <functional>
#include <memory>

#include "home/home_stato.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The buttons of the home screen: login/logout, credits, the notification badge, play,
// leaderboards and promotions, with their rest and away positions; and, with the upper row,
// the tag that names the player signed in.
class HomeTasti {
public:
    struct Azioni {
        std::function<void()> gioca, classifica, promo, credits, badge, login;
    };

    HomeTasti(App& app, HomeStato& stato);
    // The upper row (login, credits, badge) and the lower one go in at different depths.
    void creaAlti(Group& gruppo);
    void creaBassi(Group& gruppo);
    void collega(Scope& scope, Azioni azioni);

    void altiVia();
    void altiARiposo();
    void bassiVia();
    void bassiARiposo();
    void visualizzaNotifiche();
    void nascondiNotifiche();
    // The login button's frame: 2 (logout) while signed in, 1 otherwise; the player's tag
    // follows it.
    void frameLogin(int frame);
    void mostraTasto3(bool mostra);

    std::shared_ptr<FrameAnim> tastoLogin;
    std::shared_ptr<Image> creditsTasto, badge, tastoGioca, tastoClassifica, tasto3;
    std::shared_ptr<Group> giocatore;

private:
    void mostraGiocatore(bool mostra);

    App& app_;
    HomeStato& stato_;
    std::shared_ptr<Text> nickGiocatore_;
};

}  // namespace tizzo
