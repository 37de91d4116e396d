/*
 * Builds the home page, wires its parts and takes it down again. PaginaHome creates a
 * CostruzioneHome for each build; its constructor fills azioni, the callbacks through which the
 * parts drive the page, and crea then makes the pictures, pop-ups and handlers in numbered steps.
 * Choosing a game or a ranking hides the buttons and shows a pop-up, which leads to another page,
 * to the login or back. On teardown the running scroll and the text fields stop before the scene
 * objects and the parts go.
 */
#include "home/home_page.h"

#include "home/costruzione_home.h"
#include "home/tasto.h"
#include "service/esito_servizio.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

CostruzioneHome::CostruzioneHome(App& a, Scope& s)
    : app(a),
      scope(s),
      campi(a),
      caricamento(a, campi),
      tasti(a, stato),
      credits(a, stato),
      popGioco(a, "scegliGioco", "image/home/home_scelta_titolo_gioco.png"),
      popClassifica(a, "scegliClassifica", "image/home/home_scelta_titolo_classifica.png"),
      account(a, stato, campi, caricamento, azioni, s),
      facebook(a, stato, caricamento, account, s) {
    // Filled only after the members exist, so no part may call an action from its constructor.
    azioni.nascondiTastiHome = [this] { nascondiTastiHome(); };
    azioni.visualizzaTastiHome = [this] { visualizzaTastiHome(); };
    azioni.bassiVia = [this] { tasti.bassiVia(); };
    azioni.bassiARiposo = [this] { tasti.bassiARiposo(); };
    azioni.altiVia = [this] { tasti.altiVia(); };
    azioni.altiARiposo = [this] { tasti.altiARiposo(); };
    azioni.sfumo = [this](double alpha, double time) {
        muovi(app, sfondoSfumo, {{"alpha", alpha}}, time);
    };
    azioni.frameLogin = [this](int f) { tasti.frameLogin(f); };
    azioni.visualizzaNotifiche = [this] { tasti.visualizzaNotifiche(); };
    azioni.nascondiNotifiche = [this] { tasti.nascondiNotifiche(); };
    azioni.mostraTasto3 = [this](bool m) { tasti.mostraTasto3(m); };
    azioni.getCouponList = [this] { getCouponList(); };
    azioni.appareTestoBenvenuto = [this] { appareTestoBenvenuto(); };
    azioni.cancellaScegliGioco = [this] { cancellaScegliGioco(); };
    azioni.indietroA = [this](double x) { muovi(app, tastoIndietro, {{"x", x}}); };
}

void CostruzioneHome::crea(Group& g) {
    auto& st = app.stato;
    // 1.
    st.paginaAperta = "home";
    st.grillMix = false;
    st.inSfida = false;
    st.sfidante = false;
    // Made before the other parts because their service calls raise it. Its place in the group
    // doesn't matter: opening it moves it to the front.
    caricamento.crea(g, scope);
    // 2.
    sfondo = qv_util::inserisciImg(app, g, "image/home/home_sfondo.png", st.middleX, st.middleY,
                                   "sfondoHome");
    qv_util::inserisciImg(app, g, "image/home/home_ombra.png", st.middleX, st.middleY, "ombraHome");
    tasti.creaAlti(g);
    // Needs the upper buttons, so it comes after creaAlti.
    if (st.notifiche >= 1) tasti.visualizzaNotifiche();
    sfondoSfumo = qv_util::inserisciImg(app, g, "image/home/home_sfondo_sfumo.png", st.middleX,
                                        st.middleY, "sfondo_sfumo");
    sfondoSfumo->alpha = 0;
    credits.crea(g, scope);
    tasti.creaBassi(g);
    // 3.
    const bool concorso = st.concorsoAttivo;
    popGioco.crea(
        g,
        {"scegliGiocoTasto1", "image/home/home_scelta_classica.png",
         [this] {
             auto& s = app.stato;
             // Level 1 players and those not signed in get the help page instead of the game.
             app.pages.cambioSchermata(s.user_livello == 1 || !s.loggato ? "help" : "gioco");
         }},
        {"scegliGiocoTasto2",
         concorso ? "image/sfide/sfide_scelta0003.png" : "image/sfide/sfide_scelta0002.png",
         [this] {
             if (app.stato.loggato) {
                 app.pages.cambioSchermata("sfida");
             } else {
                 // The home buttons are not brought back here, unlike on a plain close, because
                 // the login takes the pop-up's place.
                 account.apriLogin();
                 cancellaScegliGioco();
             }
         }},
        scope, [this] { cancellaScegliGioco(), visualizzaTastiHome(); });
    popClassifica.crea(g,
                       {"scegliClassificaTasto1", "image/home/home_scelta_classifica1.png",
                        [this] { app.pages.cambioSchermata("classifica"); }},
                       {"scegliClassificaTasto2", "image/home/home_scelta_classifica2.png",
                        [this] { app.pages.cambioSchermata("classifica_sfide"); }},
                       scope, [this] { cancellaScegliClassifica(), visualizzaTastiHome(); });
    account.crea(g, [this] { facebook.loginfb(); });
    // Starts 350 left of the left edge; azioni.indietroA slides it to the x a part asks for.
    tastoIndietro = qv_util::inserisciImg(app, g, "image/home/home_indietro.png", st.leftX - 350,
                                          70, "tasto_indietro");

    // 4.
    tasti.collega(scope, {[this] { scegliGioco(); }, [this] { scegliClassifica(); },
                          [this] {
                              auto& s = app.stato;
                              // Without the long form there is no contest data to complete:
                              // the button leads to the coupons.
                              if (s.tipoLogin == "1" || !account.registrazione().lungo()) {
                                  app.pages.cambioSchermata("promo");
                                  return;
                              }
                              // Opens the login first, then the registration in edit mode, and
                              // moves straight to the contest section, the part still to be
                              // completed.
                              account.apriLogin();
                              account.apriRegistrazione(true, 0);
                              account.registrazione().scorriRegistrazione();
                          },
                          [this] { credits.openCredits(azioni); },
                          [this] {
                              if (app.stato.loggato) {
                                  app.pages.cambioSchermata("sfida");
                              } else {
                                  account.apriLogin();
                                  cancellaScegliGioco();
                              }
                          },
                          [this] {
                              auto& s = app.stato;
                              // A signed-in player is logged out with mail and nickname; without a
                              // session only the local logout runs.
                              if (s.loggato)
                                  account.logout_fc(s.user_mail, s.user_nick);
                              else
                                  account.logoutLocale();
                          }});
    scope += tastoHome(app, tastoIndietro, [this] { account.indietro(); });
    // Every touch that reaches the page hides the keyboard; the long form's background
    // drags the pop-up while its scroll runs.
    scope += sfondo->addTouchListener([this](const TouchEvent& e) {
        const auto& s = app.stato;
        // Touches are swallowed while the page is paused, so neither the keyboard nor the scroll
        // reacts under an overlay.
        if (s.inpausa || s.inpausaBack) return true;
        if (account.scroll().attivo())
            account.scroll().tocco(e);
        else if (e.phase == TouchPhase::Began)
            nascondiTastiera(app);
        return true;
    });
    st.qualeClassifica = 0;
    // 5.
    facebook.avvia();
    // 6.
    scope += app.loop.onFrame([this](double) { campi.onEnterCampi(); });
    // 7.
    if ((!app.readFile("id.txt").first || !app.readFile("nick.txt").first) && st.openLogin)
        account.apriLogin();
    // 8.
    tasti.mostraTasto3(false);
    // The third button was just hidden and comes back only if the answer holds coupons.
    if (st.online) getCouponList();
    // 9.
    scope += app.loop.onAppEvent("receiveNotification",
                                 [this](const AppEventData& e) { receiveNotificationPromo(e); });
    // 10.
    caricamento.closeBlackLoading();
}

// Must run while the parts still exist: it ends the scroll's frame handler, which moves the
// pop-up, and removes the text fields.
void CostruzioneHome::smonta() {
    account.scroll().ferma();
    campi.smonta();
}

void CostruzioneHome::nascondiTastiHome() {
    azioni.sfumo(1, 400);
    tasti.altiVia();
    tasti.bassiVia();
}

void CostruzioneHome::visualizzaTastiHome() {
    azioni.sfumo(0, 400);
    tasti.altiARiposo();
    tasti.bassiARiposo();
}

void CostruzioneHome::scegliGioco() {
    nascondiTastiHome();
    popGioco.mostra();
}

// Only hides the pop-up; a caller that returns to the home page must also call
// visualizzaTastiHome.
void CostruzioneHome::cancellaScegliGioco() {
    popGioco.nascondi();
}

void CostruzioneHome::scegliClassifica() {
    nascondiTastiHome();
    popClassifica.mostra();
}

void CostruzioneHome::cancellaScegliClassifica() {
    popClassifica.nascondi();
}

void CostruzioneHome::appareTestoBenvenuto() {
    app.creaNotifica("Benvenuto " + app.stato.user_nick);
}

void CostruzioneHome::getCouponList() {
    const auto& st = app.stato;
    // Without an account there is nothing to ask for, and the third button stays as it is.
    if (st.user_id.empty()) return;
    scope += app.servizio.chiama(
        "servizio_getCouponList.aspx", {st.user_id}, [this](const EsitoServizio& e) {
            // Emptied before the answer is judged, so an earlier list doesn't survive a failed
            // call.
            app.stato.couponList.clear();
            if (!e.trasportoOk) {
                app.checkRetePostError();
                return;
            }
            const RispostaServizio* lista = e.figlio(3);
            // Needs success, a child 3 and at least one entry in it; the null test comes before
            // the list is read.
            tasti.mostraTasto3(e.successo() && lista && !lista->child.empty());
        });
}

void CostruzioneHome::receiveNotificationPromo(const AppEventData& evento) {
    // Types 1 to 3 light the notification mark, 4 asks for the coupons again; an event without a
    // type, or with another one, is ignored.
    auto it = evento.find("type");
    if (it == evento.end()) return;
    const std::string& tipo = it->second;
    if (tipo == "1" || tipo == "2" || tipo == "3")
        tasti.visualizzaNotifiche();
    else if (tipo == "4")
        getCouponList();
}

PaginaHome::PaginaHome(App& app) : Pagina(app) {}
// Defined here, where CostruzioneHome is a complete type, as destroying c_ requires.
PaginaHome::~PaginaHome() = default;

void PaginaHome::build() {
    // Stored before crea runs, so the handlers' captured pointer is the object that c_ owns.
    c_ = std::make_unique<CostruzioneHome>(app_, scope_);
    c_->crea(*gruppo_);
}

void PaginaHome::teardown() {
    // Makes a teardown without a build, or a second one, do nothing.
    if (!c_) return;
    c_->smonta();
    // Last child first.
    while (gruppo_ && gruppo_->numChildren() > 0) gruppo_->remove(gruppo_->children().back().get());
    // Last, because smonta and the handlers use the parts it destroys.
    c_.reset();
}

std::unique_ptr<Pagina> creaPaginaHome(App& app) {
    return std::make_unique<PaginaHome>(app);
}

}  // namespace tizzo
