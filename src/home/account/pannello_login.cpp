/*
 * Builds the login panel as one group and wires its buttons. The login, registration and Facebook
 * actions come from the caller; the two account links open web pages directly. Since the text
 * fields belong to the same group, moving its y carries pictures and fields together.
 */
#include "home/account/pannello_login.h"

#include "home/account/campi_testo.h"
#include "home/tasto.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

PannelloLogin::PannelloLogin(App& app, CampiTesto& campi) : app_(app), campi_(campi) {}

// Call once before the panel is moved, as `gruppo` is empty until then. The button handles go to
// `scope`; two of the callbacks capture `this`, so the panel must outlive them.
void PannelloLogin::crea(Group& g, Scope& scope, Azioni a) {
    const double mx = app_.stato.middleX;
    gruppo = app_.stage.newGroup("pannelloLogin");
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_sfondo.png", mx, 330);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_mail.png", mx - 215, 105);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 105);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_nick.png", mx - 215, 200);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 200);
    auto login =
        qv_util::inserisciImg(app_, *gruppo, "image/login/login_tasto.png", mx + 100, 292, "login");
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_invito.png", mx, 375);
    auto registrati = qv_util::inserisciImg(app_, *gruppo, "image/login/login_registrati.png",
                                            mx - 160, 445, "registrati");
    auto fb =
        qv_util::inserisciImg(app_, *gruppo, "image/login/login_fb.png", mx + 165, 445, "loginfb");
    auto recupera = qv_util::inserisciImg(app_, *gruppo, "image/login/login_recupera_nick.png",
                                          mx - 160, 540, "recupera_nick");
    auto elimina = qv_util::inserisciImg(app_, *gruppo, "image/login/login_elimina_account.png",
                                         mx + 165, 540, "elimina_account");
    // Each field sits on the centre of its box picture, at mx + 100 and y 105 or 200: moving a box
    // means moving its field too. Account reads the values by these exact names.
    campi_.crea("insertname_boxtesto1", gruppo, mx + 100, 105, 380, KeyboardKind::Email);
    campi_.crea("insertname_boxtesto2", gruppo, mx + 100, 200, 380, KeyboardKind::Default);
    // Built out of view; Account slides the group between this height and `kAperto`.
    gruppo->y = kParcheggio;
    g.insert(gruppo);

    scope += tastoHome(app_, login, a.login);
    scope += tastoHome(app_, registrati, a.registrati);
    scope += tastoHome(app_, fb, a.loginfb);
    OpzioniTasto muto;
    muto.click = false;
    scope += tastoHome(
        app_, recupera, [this] { app_.servizio.apriPagina("recupera_nickname.aspx"); }, muto);
    scope += tastoHome(
        app_, elimina, [this] { app_.servizio.apriPagina("elimina_account.aspx"); }, muto);
}

}  // namespace tizzo
