#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "home/account/campi_testo.h"
#include "home/account/pannello_login.h"
#include "home/account/pop_privacy.h"
#include "home/account/pop_registrati.h"
#include "home/account/scroll_registrazione.h"
#include "home/home_stato.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;
class Caricamento;
struct EsitoServizio;

// The three account pop-ups of the home page and their phases: login panel (1), consent
// (2), registration (3); the login, logout and what a sign-in stores.
class Account {
public:
    Account(App& app, HomeStato& stato, CampiTesto& campi, Caricamento& caricamento,
            const HomeAzioni& azioni, Scope& scope);

    // Builds the three pop-ups into `gruppo`; `loginfb` is the Facebook button's action.
    void crea(Group& gruppo, std::function<void()> loginfb);
    // The scroll needs the pop-up, so it comes once the pop-ups exist.
    ScrollRegistrazione& scroll() { return *scroll_; }

    void apriLogin();
    void apriPrivacy();
    void apriRegistrazione(bool modifica, int tipo);
    void chiudiPopup();
    void login_fc(const std::string& mail, const std::string& nick, int fase, int privacy,
                  int newsletter);
    void loginRiuscito();
    void logout_fc(const std::string& mail, const std::string& nick);
    void logoutLocale();
    void setErrorre_login1(int codice);
    // tasto_indietro.
    void indietro();

    PopRegistrati& registrazione() { return registrati_; }
    PannelloLogin& pannello() { return pannello_; }
    PopPrivacy& privacy() { return privacy_; }

private:
    void rispostaLogin(const EsitoServizio& e);

    App& app_;
    HomeStato& stato_;
    CampiTesto& campi_;
    Caricamento& caricamento_;
    const HomeAzioni& azioni_;
    Scope& scope_;
    PannelloLogin pannello_;
    PopPrivacy privacy_;
    PopRegistrati registrati_;
    std::optional<ScrollRegistrazione> scroll_;
};

}  // namespace tizzo
