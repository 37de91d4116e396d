/*
 * Builds the two rows of home page buttons, ties them to the page's actions and slides them away
 * and back. creaAlti() and creaBassi() have to run before anything else here, because collega()
 * and the movers dereference the objects they make. The touch guards read the shared HomeStato at
 * each touch, so a flag set by another part of the page takes effect at once. Moves change only y
 * and the show/hide calls only `visible`, so a hidden badge still travels with its row.
 */
#include "home/home_tasti.h"

#include "home/tasto.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {
constexpr double kAltiVia = -200;
constexpr double kBassiVia = 1000;
// Rest y of the player's tag, used both at creation and by altiARiposo(); the buttons' rest values
// are literals repeated in both places and have to be changed together.
constexpr double kAltiY = 40;
// The player's tag: its picture from the left edge, the nickname beside its icon.
constexpr double kTagDx = 20, kTagW = 300, kTagNickDx = 62, kTagNickW = 222;
}  // namespace

HomeTasti::HomeTasti(App& app, HomeStato& stato) : app_(app), stato_(stato) {}

void HomeTasti::creaAlti(Group& g) {
    const auto& st = app_.stato;
    tastoLogin =
        app_.stage.newFrameAnim({"image/home/home_login.png", "image/home/home_logout.png"});
    tastoLogin->name = "tastoLogin";
    tastoLogin->x = st.middleX + 330;
    tastoLogin->y = 40;
    // Same rule as frameLogin(), applied to the sign-in state found at build.
    tastoLogin->setFrame(st.loggato ? 2 : 1);
    g.insert(tastoLogin);
    creditsTasto = qv_util::inserisciImg(app_, g, "image/home/home_credits_tasto.png",
                                         st.middleX + 165, 43, "credits_tasto");
    badge = qv_util::inserisciImg(app_, g, "image/home/home_notifiche.png", st.middleX + 65, 40,
                                  "notificheHome");
    badge->visible = false;

    giocatore = app_.stage.newGroup("giocatoreHome");
    // Only the group's y is set, so the children carry full screen x positions and the whole tag
    // moves by y alone.
    giocatore->y = kAltiY;
    qv_util::inserisciImg(app_, *giocatore, "image/home/home_giocatore.png",
                          st.leftX + kTagDx + kTagW / 2, 0);
    nickGiocatore_ =
        qv_util::testoSingolaRiga(app_, "", "", 0, 25, Colour{1, 0.95, 0.86}, "left", 24);
    nickGiocatore_->name = "giocatoreNick";
    giocatore->insert(nickGiocatore_);
    g.insert(giocatore);
    mostraGiocatore(st.loggato);
}

// Rereads user_nick at each call, so the nickname has to be in app_.stato before the tag is shown.
void HomeTasti::mostraGiocatore(bool mostra) {
    giocatore->visible = mostra;
    nickGiocatore_->setText(mostra ? qv_util::CodificaUTF8(app_.stato.user_nick) : "");
    // A long nickname is narrowed to the tag.
    const double w = nickGiocatore_->size().w;
    // The division runs only for w above kTagNickW, so a zero width never reaches it. For w = 300
    // the scale is 222 / 300 = 0.74.
    nickGiocatore_->xScale = w > kTagNickW ? kTagNickW / w : 1;
    // x is the text's centre: adding half the scaled width keeps the left edge at leftX + 82 for
    // any nickname. With w = 300 that is leftX + 82 + 111.
    nickGiocatore_->x = app_.stato.leftX + kTagDx + kTagNickDx + w * nickGiocatore_->xScale / 2;
}

void HomeTasti::creaBassi(Group& g) {
    const auto& st = app_.stato;
    tastoGioca = qv_util::inserisciImg(app_, g, "image/home/home_tasto_gioca.png", st.middleX - 280,
                                       600, "tastoGioca");
    tastoClassifica = qv_util::inserisciImg(app_, g, "image/home/home_tasto_classifica.png",
                                            st.middleX + 280, 600, "tastoClassifica");
    tasto3 = qv_util::inserisciImg(app_, g, "image/home/home_tasto_promo.png", st.middleX, 587,
                                   "tasto3");
}

// The guards capture `this`, so this object has to outlive the listeners held by `scope`.
void HomeTasti::collega(Scope& scope, Azioni a) {
    auto creditsAperti = [this] { return stato_.creditsAperti; };
    OpzioniTasto bloccatoDaiCredits;
    bloccatoDaiCredits.ignora = creditsAperti;
    scope += tastoHome(app_, tastoGioca, a.gioca, bloccatoDaiCredits);
    scope += tastoHome(app_, tastoClassifica, a.classifica, bloccatoDaiCredits);
    scope += tastoHome(app_, tasto3, a.promo, bloccatoDaiCredits);
    scope += tastoHome(app_, tastoLogin, a.login, bloccatoDaiCredits);
    OpzioniTasto credits;
    // Credits also stay blocked while the login is open; the login button itself does not, and the
    // badge has no guard at all.
    credits.ignora = [this] { return stato_.creditsAperti || stato_.loginAperto; };
    scope += tastoHome(app_, creditsTasto, a.credits, credits);
    scope += tastoHome(app_, badge, a.badge);
}

void HomeTasti::altiVia() {
    // The four have different types, hence the common base pointer; shared_from_this() gives back
    // the shared pointer that muovi() takes.
    for (auto* o :
         {static_cast<DisplayObject*>(tastoLogin.get()),
          static_cast<DisplayObject*>(creditsTasto.get()), static_cast<DisplayObject*>(badge.get()),
          static_cast<DisplayObject*>(giocatore.get())})
        muovi(app_, o->shared_from_this(), {{"y", kAltiVia}});
}

void HomeTasti::altiARiposo() {
    muovi(app_, tastoLogin, {{"y", 40}});
    muovi(app_, creditsTasto, {{"y", 43}});
    muovi(app_, badge, {{"y", 40}});
    muovi(app_, giocatore, {{"y", kAltiY}});
}

void HomeTasti::bassiVia() {
    for (auto& o : {tastoGioca, tastoClassifica, tasto3}) muovi(app_, o, {{"y", kBassiVia}});
}

void HomeTasti::bassiARiposo() {
    muovi(app_, tastoGioca, {{"y", 600}});
    muovi(app_, tastoClassifica, {{"y", 600}});
    muovi(app_, tasto3, {{"y", 587}});
}

void HomeTasti::visualizzaNotifiche() {
    badge->visible = true;
}

void HomeTasti::nascondiNotifiche() {
    badge->visible = false;
}

void HomeTasti::frameLogin(int frame) {
    tastoLogin->setFrame(frame);
    mostraGiocatore(frame == 2);
}

void HomeTasti::mostraTasto3(bool mostra) {
    tasto3->visible = mostra;
}

}  // namespace tizzo
