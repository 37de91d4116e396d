#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "service/servizio.h"
#include "shell/ctrans.h"
#include "shell/help_carousel.h"
#include "shell/online/connettivita.h"
#include "shell/online/notifiche.h"
#include "shell/online/replay_check.h"
#include "shell/page_manager.h"
#include "shell/replay_state.h"
#include "shell/sound_bank.h"
#include "shell/stato_globale.h"

namespace tizzo {

// The app shell: what start-up creates and what lives for the whole run.
class App {
public:
    explicit App(Platform& platform);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The start-up sequence; runs once.
    void avvio();

    // Files of the documents directory.
    std::pair<bool, std::string> readFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::string& text) const;
    void writeFile(const std::string& name, long long number) const {
        writeFile(name, std::to_string(number));
    }
    void deleteFile(const std::string& name) const;

    void logoutApp();
    void analyticsFC(const std::string& category, const std::string& action,
                     const std::string& label);
    void noPausa() { stato.inpausa = false; }

    // The hook the help carousel calls when it closes; pages replace it.
    std::function<void()> fc_fine_help_avanti = [] {};
    // The help carousel over the page on screen; its forward button closes it again.
    void apriPopHelp();
    void chiudiPopHelp();

    // The app-wide web-service calls (connectivity, contest poll, level, score).
    void checkRete(bool fetchContest) { connectivity.checkRete(fetchContest); }
    void checkRetePostError() { connectivity.checkRetePostError(); }
    void getLivello() { connectivity.getLivello(); }
    void setPunteggio(int score) { connectivity.setPunteggio(score); }

    // The in-app banner of push notifications.
    void creaNotifica(const std::string& text) { notifications.creaNotifica(text); }

    Platform& platform;
    EventLoop& loop;
    Stage& stage;
    StatoGlobale stato;
    ReplayState replay;
    Ctrans ctrans;
    SoundBank sounds;
    PageManager pages;
    // The web service, at the base `stato.link_servizi` of each call.
    Servizio servizio;

    // Shared overlays, stacked above every page.
    std::shared_ptr<Group> bannerLayer;
    std::shared_ptr<Group> popUpHelp;
    std::unique_ptr<HelpCarousel> help;
    Notifications notifications;
    Connectivity connectivity;
    ReplayCheck replayCheck;

    // Lives for the whole run.
    Scope shellScope;

private:
    void scegliFont();
    void calcolaLayout();
    void ripristinaProfilo();
    void creaPopHelp();

    // Steps that later parts of the shell fill in. Each does nothing yet; none pretends
    // a result.
    void facebookLogout();
    void facebookPublishInstall();
};

}  // namespace tizzo
