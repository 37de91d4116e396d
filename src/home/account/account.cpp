/*
 * Moves the home page between the login, consent and registration pop-ups and carries out login
 * and logout. The phase in `stato_.fase` goes with the group on screen: 0 for none, 1 login, 2
 * consent, 3 registration; the other groups wait at their parking height. Button presses and
 * service answers both end in one of the open or close methods. `stato_.richiestaInCorso` is
 * raised before a service call and lowered once its answer is handled, and the button handlers
 * here drop presses in between.
 */
#include "home/account/account.h"

#include "home/account/risposta_accesso.h"
#include "home/caricamento.h"
#include "home/tasto.h"
#include "service/esito_servizio.h"
#include "shell/app.h"

namespace tizzo {

namespace {
// These must equal the names PannelloLogin::crea gives its two fields: CampiTesto looks fields up
// by name, and a mismatch would send empty text rather than fail.
const char* const kMail = "insertname_boxtesto1";
const char* const kNick = "insertname_boxtesto2";

const char* vero(bool b) {
    return b ? "true" : "false";
}
}  // namespace

// The arguments are kept as references, so they must outlive this object.
Account::Account(App& app, HomeStato& stato, CampiTesto& campi, Caricamento& caricamento,
                 const HomeAzioni& azioni, Scope& scope)
    : app_(app),
      stato_(stato),
      campi_(campi),
      caricamento_(caricamento),
      azioni_(azioni),
      scope_(scope),
      pannello_(app, campi),
      privacy_(app),
      registrati_(app, stato, campi, caricamento, scope) {}

// Must run before apriLogin, apriRegistrazione or chiudiPopup: they move the groups built here and
// use `scroll_` without testing that it holds anything.
void Account::crea(Group& g, std::function<void()> loginfb) {
    pannello_.crea(g, scope_,
                   {[this] {
                        if (stato_.richiestaInCorso) return;
                        login_fc(campi_.valore(kMail), campi_.valore(kNick), stato_.fase, 0, 0);
                    },
                    [this] {
                        if (stato_.richiestaInCorso || stato_.creditsAperti) return;
                        apriRegistrazione(false, 0);
                    },
                    std::move(loginfb)});
    registrati_.crea(g, scope_, {[this] { chiudiPopup(); }, [this] { loginRiuscito(); }});
    // Sends the same login again, now with consent 1. The fields still hold the mail and nickname
    // because apriPrivacy does not clear them, and the phase sent is 2.
    privacy_.crea(g, scope_, [this] {
        if (stato_.richiestaInCorso) return;
        login_fc(campi_.valore(kMail), campi_.valore(kNick), stato_.fase, 1,
                 privacy_.newsletter() ? 1 : 0);
    });
    scroll_.emplace(app_, registrati_.gruppo, app_.stage.height());
}

// Serves as the first opening and as the way back from phases 2 and 3, so it parks both other
// pop-ups and stops the registration scroll. Typed text and ticks are dropped each time.
void Account::apriLogin() {
    campi_.svuotaCampiTesto();
    stato_.fase = 1;
    registrati_.togliSpunte();
    privacy_.togliSpunte();
    stato_.loginAperto = true;
    azioni_.nascondiTastiHome();
    azioni_.indietroA(app_.stato.leftX + 55);
    muovi(app_, pannello_.gruppo, {{"y", PannelloLogin::kAperto}});
    muovi(app_, privacy_.gruppo, {{"y", PopPrivacy::kParcheggio}});
    muovi(app_, registrati_.gruppo, {{"y", PopRegistrati::kParcheggio}});
    campi_.mostraTesti();
    scroll_->ferma();
}

// Leaves the text fields alone, since the consent button reads them for its second login call.
void Account::apriPrivacy() {
    stato_.fase = 2;
    muovi(app_, pannello_.gruppo, {{"y", PannelloLogin::kParcheggio}});
    muovi(app_, privacy_.gruppo, {{"y", PopPrivacy::kAperto}});
}

// The panel's button passes `tipo` 0, a refused Facebook sign-in passes 1. The phase is set before
// the move starts because the callback at its end tests it.
void Account::apriRegistrazione(bool modifica, int tipo) {
    registrati_.compila(modifica, tipo);
    stato_.fase = 3;
    azioni_.sfumo(1, 400);
    azioni_.bassiVia();
    muovi(app_, pannello_.gruppo, {{"y", PannelloLogin::kParcheggio}});
    muovi(app_, privacy_.gruppo, {{"y", PopPrivacy::kParcheggio}});
    muovi(app_, registrati_.gruppo, {{"y", registrati_.yAperto()}}, 400, [this] {
        // Only if the pop-up is still meant to be open when its move ends.
        if (stato_.fase == 3 && registrati_.lungo()) scroll_->attivaScrollRegistrazione();
    });
}

// Parks the three groups whichever was open, so callers need not know the phase. The ticks stay as
// they are; apriLogin clears them.
void Account::chiudiPopup() {
    campi_.svuotaCampiTesto();
    stato_.fase = 0;
    stato_.loginAperto = false;
    azioni_.sfumo(0, 150);
    azioni_.altiARiposo();
    azioni_.bassiARiposo();
    azioni_.indietroA(app_.stato.leftX - 350);
    muovi(app_, pannello_.gruppo, {{"y", PannelloLogin::kParcheggio}});
    muovi(app_, privacy_.gruppo, {{"y", PopPrivacy::kParcheggio}});
    muovi(app_, registrati_.gruppo, {{"y", PopRegistrati::kParcheggio}});
    scroll_->ferma();
}

// Consent and registration step back to an emptied login panel; from the login panel the arrow
// closes everything.
void Account::indietro() {
    if (stato_.fase == 3 || stato_.fase == 2)
        apriLogin();
    else
        chiudiPopup();
}

// A first try from the panel sends phase 1, consent 0, newsletter 0; the consent button sends 2, 1
// and then 0 or 1. The service takes the values by position, so their order matters.
void Account::login_fc(const std::string& mail, const std::string& nick, int fase, int privacy,
                       int newsletter) {
    auto& st = app_.stato;
    stato_.richiestaInCorso = true;
    st.user_nick = nick;
    st.user_mail = mail;
    caricamento_.openBlackLoading();
    scope_ += app_.servizio.chiama(
        "servizio_login_sfide.aspx",
        {mail, nick, std::to_string(fase), std::to_string(privacy), std::to_string(newsletter),
         st.deviceToken, std::to_string(st.deviceType), st.udid},
        [this](const EsitoServizio& e) { rispostaLogin(e); });
}

// Whatever the outcome, the flag and the loading overlay are released at the end. Missing consent
// keeps the typed data and opens phase 2; an answer that is neither access nor missing consent
// shows the alert.
void Account::rispostaLogin(const EsitoServizio& e) {
    if (!e.trasportoOk) {
        app_.checkRetePostError();
    } else if (auto r = leggiRispostaAccesso(e, FormaAccesso::Login);
               r.esito == EsitoAccesso::Accesso) {
        // Has to come before loginRiuscito, which writes the account from the app state to the
        // files.
        registraAccesso(app_.stato, r.accesso);
        loginRiuscito();
        app_.getLivello();
    } else if (r.esito == EsitoAccesso::ConsensoMancante) {
        apriPrivacy();
    } else {
        setErrorre_login1(1);
    }
    stato_.richiestaInCorso = false;
    caricamento_.closeBlackLoading();
}

// Codes other than 1 are silently ignored.
void Account::setErrorre_login1(int codice) {
    if (codice == 1)
        app_.platform.alerts.show("Attenzione", "Nickname o E-Mail errati", {"OK"}, nullptr);
}

// Common end of the login, registration and Facebook paths. The app state must already hold the
// account, as the files are written from it; the pop-ups close afterwards.
void Account::loginRiuscito() {
    auto& st = app_.stato;
    st.loggato = true;
    azioni_.appareTestoBenvenuto();
    azioni_.frameLogin(2);
    app_.writeFile("id.txt", st.user_id);
    app_.writeFile("nick.txt", st.user_nick);
    app_.writeFile("mail.txt", st.user_mail);
    app_.writeFile("codice.txt", st.user_codice);
    app_.writeFile("tipologin.txt", st.tipoLogin);
    app_.writeFile("codicecontest.txt", vero(st.codiceContest));
    app_.writeFile("loggato_with_fb.txt", vero(st.loggato_with_fb));
    app_.writeFile("loggato_with_tw.txt", vero(st.loggato_with_tw));
    chiudiPopup();
    azioni_.getCouponList();
}

// Signs out locally only once the service has been reached; the content of its answer is not read.
// After a transport failure the user stays signed in, so the flag is lowered here instead of in
// logoutLocale.
void Account::logout_fc(const std::string& mail, const std::string& nick) {
    auto& st = app_.stato;
    caricamento_.openBlackLoading();
    stato_.richiestaInCorso = true;
    scope_ +=
        app_.servizio.chiama("servizio_logout.aspx",
                             {mail, nick, st.deviceToken, std::to_string(st.deviceType), st.udid},
                             [this](const EsitoServizio& e) {
                                 if (!e.trasportoOk) {
                                     app_.checkRetePostError();
                                     stato_.richiestaInCorso = false;
                                 } else {
                                     app_.platform.facebook.logout();
                                     azioni_.nascondiNotifiche();
                                     logoutLocale();
                                     azioni_.mostraTasto3(false);
                                 }
                                 caricamento_.closeBlackLoading();
                             });
}

// Needs no service call of its own. It leaves the login panel open in phase 1, not the bare home
// page.
void Account::logoutLocale() {
    app_.logoutApp();
    apriLogin();
    azioni_.frameLogin(1);
    stato_.richiestaInCorso = false;
    app_.platform.facebook.logout();
}

}  // namespace tizzo
