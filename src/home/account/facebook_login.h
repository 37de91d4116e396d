#pragma once

#include <functional>
#include <string>

#include "home/home_stato.h"
#include "platform/handle.h"
#include "platform/services.h"

namespace tizzo {

class App;
class Account;
class Caricamento;
struct EsitoServizio;

// Sign-in with Facebook: the plug-in gives the identity, the web service the account
// linked to it. Once a run, the first home build of a Facebook-linked profile renews it.
class FacebookLogin {
public:
    FacebookLogin(App& app, HomeStato& stato, Caricamento& caricamento, Account& account,
                  Scope& scope);

    // Build step: the listener and the automatic sign-in.
    void avvia();
    // The login panel's button.
    void loginfb();
    void fbconnect(const FacebookEvent& e);
    void loginFB_fc(const std::string& idFacebook);

    int contaLoginFb = 0;

private:
    void richiestaMe();
    void accedi();
    void risposta(const EsitoServizio& e);

    App& app_;
    HomeStato& stato_;
    Caricamento& caricamento_;
    Account& account_;
    Scope& scope_;
};

}  // namespace tizzo
