/*
 * Holds the home page's parts together for one build and declares the operations that span several
 * of them. The parts reach those operations through azioni, which the constructor fills.
 */
#pragma once

#include <memory>

#include "home/account/account.h"
#include "home/account/campi_testo.h"
#include "home/account/facebook_login.h"
#include "home/caricamento.h"
#include "home/credits.h"
#include "home/home_stato.h"
#include "home/home_tasti.h"
#include "home/scelta_popup.h"
#include "platform/event_loop.h"

namespace tizzo {

class App;

// One build of the home page: its parts, and the page's own operations that wire them.
struct CostruzioneHome {
    CostruzioneHome(App& app, Scope& scope);

    void crea(Group& gruppo);
    void smonta();

    void nascondiTastiHome();
    void visualizzaTastiHome();
    void scegliGioco();
    void cancellaScegliGioco();
    void scegliClassifica();
    void cancellaScegliClassifica();
    void appareTestoBenvenuto();
    void getCouponList();
    void receiveNotificationPromo(const AppEventData& evento);

    // Construction follows this order: stato, azioni, campi and caricamento are passed to the
    // parts below them, so they must stay above. The stored lambdas capture this, so the object
    // must not be copied or moved.
    App& app;
    Scope& scope;
    HomeStato stato;
    HomeAzioni azioni;
    CampiTesto campi;
    Caricamento caricamento;
    HomeTasti tasti;
    Credits credits;
    SceltaPopup popGioco, popClassifica;
    Account account;
    FacebookLogin facebook;
    std::shared_ptr<Image> sfondo, sfondoSfumo, tastoIndietro;
    std::shared_ptr<Group> gruppo;
};

}  // namespace tizzo
