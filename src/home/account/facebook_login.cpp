/*
 * Turns a Facebook session into a sign-in on the web service. Plug-in events arrive in
 * `fbconnect`: a session leads to a profile request, the profile's id to `loginFB_fc`, and the
 * service's answer to `risposta`, which signs in or opens registration. `contaLoginFb` counts
 * session events to decide the next step, so `avvia` must have installed the listener before the
 * button is used.
 */
#include "home/account/facebook_login.h"

#include <nlohmann/json.hpp>

#include "home/account/account.h"
#include "home/account/risposta_accesso.h"
#include "home/caricamento.h"
#include "service/esito_servizio.h"
#include "shell/app.h"
#include "shell/facebook_assente.h"

namespace tizzo {

namespace {

// The profile fields the page reads, as text; nothing when the answer is no JSON object.
std::optional<std::map<std::string, std::string>> profilo(const std::string& testo) {
    // The `false` turns exceptions off: bad JSON comes back as a discarded value, tested on the
    // next line.
    auto j = nlohmann::json::parse(testo, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, std::string> out;
    for (const char* k : {"id", "email", "name"}) {
        auto it = j.find(k);
        if (it == j.end()) continue;
        // An id may arrive as a string or as an integer, and both end up as text. Other types are
        // left out, like absent fields.
        if (it->is_string())
            out[k] = it->get<std::string>();
        else if (it->is_number_integer())
            out[k] = std::to_string(it->get<long long>());
    }
    return out;
}

}  // namespace

FacebookLogin::FacebookLogin(App& app, HomeStato& stato, Caricamento& caricamento, Account& account,
                             Scope& scope)
    : app_(app), stato_(stato), caricamento_(caricamento), account_(account), scope_(scope) {}

void FacebookLogin::avvia() {
    contaLoginFb = 0;
    scope_ += app_.platform.facebook.setListener([this](const FacebookEvent& e) { fbconnect(e); });
    auto& st = app_.stato;
    // `primo_login_fb` lives in the app state, so building the home page again does not repeat the
    // automatic sign-in.
    if (st.loggato_with_fb && !st.primo_login_fb) {
        st.primo_login_fb = true;
        if (app_.platform.facebook.isActive()) {
            if (app_.platform.facebook.currentAccessToken()) {
                richiestaMe();
            } else {
                contaLoginFb = 2;
                accedi();
            }
        }
    }
}

// With a token at hand the profile is requested at once. Otherwise the count starts at 1, so the
// session event that follows the login raises it to 2 and `fbconnect` asks for the profile.
void FacebookLogin::loginfb() {
    if (stato_.richiestaInCorso) return;
    auto& fb = app_.platform.facebook;
    if (facebookAssente(app_)) return;
    if (fb.currentAccessToken()) {
        richiestaMe();
    } else {
        contaLoginFb = 1;
        accedi();
    }
}

void FacebookLogin::richiestaMe() {
    app_.platform.facebook.request("me", "GET", {{"fields", "id,email,name"}});
}

void FacebookLogin::accedi() {
    app_.platform.facebook.login({"user_friends", "email"});
}

// Starting from 0, the first session event makes the count 1: the profile is requested if there is
// a token, otherwise a login is started, whose event makes it 2 and requests the profile.
void FacebookLogin::fbconnect(const FacebookEvent& e) {
    auto& fb = app_.platform.facebook;
    if (e.type == "session" && e.phase == "login") {
        ++contaLoginFb;
        if (contaLoginFb == 1) {
            if (fb.isActive()) {
                if (fb.currentAccessToken())
                    richiestaMe();
                else
                    accedi();
            }
        } else if (contaLoginFb == 2) {
            richiestaMe();
        }
    } else if (e.type == "request" && !e.isError) {
        auto me = profilo(e.response);
        // An answer that is no profile, or one without an id, names nobody to sign in.
        if (!me || me->count("id") == 0 || me->at("id").empty()) return;
        // The whole profile is stored before the service is called, so it is in the app state even
        // if the service then refuses the id.
        app_.stato.facebook_me = *me;
        loginFB_fc(me->at("id"));
    }
}

// The overlay and the request flag stay up until `risposta` releases them, on success and failure
// alike.
void FacebookLogin::loginFB_fc(const std::string& id) {
    auto& st = app_.stato;
    caricamento_.openBlackLoading();
    stato_.richiestaInCorso = true;
    // The service checks the token against the id; without one it refuses the sign-in.
    const std::string token = app_.platform.facebook.currentAccessToken().value_or("");
    scope_ +=
        app_.servizio.chiama("servizio_loginfb.aspx",
                             {id, st.deviceToken, std::to_string(st.deviceType), st.udid, token},
                             [this](const EsitoServizio& e) { risposta(e); });
}

// A refusal leads to registration with type 1. Outcomes other than access and refusal change
// nothing on screen beyond removing the overlay.
void FacebookLogin::risposta(const EsitoServizio& e) {
    if (!e.trasportoOk) {
        app_.checkRetePostError();
    } else if (auto r = leggiRispostaAccesso(e, FormaAccesso::Facebook);
               r.esito == EsitoAccesso::Accesso) {
        registraAccesso(app_.stato, r.accesso);
        account_.loginRiuscito();
        app_.getLivello();
    } else if (r.esito == EsitoAccesso::Rifiutato) {
        // From the home screen (the automatic sign-in) the login panel opens first, so the
        // registration comes with the back arrow and the buttons out of the way.
        if (stato_.fase == 0) account_.apriLogin();
        account_.apriRegistrazione(false, 1);
    }
    stato_.richiestaInCorso = false;
    caricamento_.closeBlackLoading();
}

}  // namespace tizzo
